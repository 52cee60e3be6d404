#pragma once
// Dynamic Data Exchange as the preview sees it: a client opens a conversation
// with a service and topic, sends requests for items and gets text replies,
// and disconnects. Linux has no system-wide DDE, so the platform client only
// reaches services registered inside this process; with none registered every
// connect fails and preview starts the browser program instead.

#include <QString>

#include <memory>
#include <optional>

namespace vesnor {

// How long one request waits for its reply.
inline constexpr int DdeRequestTimeout = 10000;

class TDdeConversation {
 public:
  virtual ~TDdeConversation() = default;
  // The reply as text, or nullopt when none came within timeoutMs.
  virtual std::optional<QString> Request(const QString& item, int timeoutMs = DdeRequestTimeout) = 0;
  // Ends the conversation; later requests get no reply. Destruction disconnects too.
  virtual void Disconnect() = 0;
};

class TDdeClient {
 public:
  virtual ~TDdeClient() = default;
  // The open conversation, or nullptr when no server answers service and topic.
  virtual std::unique_ptr<TDdeConversation> Connect(const QString& service, const QString& topic) = 0;
};

// The server side of a conversation.
class TDdeService {
 public:
  virtual ~TDdeService() = default;
  // Whether a conversation on this topic is accepted.
  virtual bool Connect(const QString& topic) = 0;
  virtual std::optional<QString> Request(const QString& topic, const QString& item, int timeoutMs) = 0;
  virtual void Disconnect(const QString& topic) = 0;
};

// Keeps a service registered under its name while it lives.
class TDdeServiceRegistration {
 public:
  TDdeServiceRegistration() = default;
  TDdeServiceRegistration(const QString& name, TDdeService& service);
  ~TDdeServiceRegistration();
  TDdeServiceRegistration(TDdeServiceRegistration&& other) noexcept;
  TDdeServiceRegistration& operator=(TDdeServiceRegistration&& other) noexcept;
  TDdeServiceRegistration(const TDdeServiceRegistration&) = delete;
  TDdeServiceRegistration& operator=(const TDdeServiceRegistration&) = delete;

 private:
  void Release();
  unsigned Id_ = 0;  // 0: nothing registered
};

// Registers service under name (names match without regard to case, as DDE
// names do); the newest registration of a name answers.
[[nodiscard]] TDdeServiceRegistration RegisterDdeService(const QString& name, TDdeService& service);

// The client of this platform: services registered in this process, nothing else.
TDdeClient& PlatformDdeClient();

}  // namespace vesnor
