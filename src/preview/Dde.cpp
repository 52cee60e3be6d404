/*
 * Keeps DDE inside the process: services register under a name in a process-wide registry, and
 * PlatformDdeClient connects by a case-insensitive name lookup. A conversation forwards requests
 * to its service and checks on each use that the service is still registered. Registrations are
 * move-only handles with ids; destroying one removes its entry and so ends its live conversations.
 */
#include "preview/Dde.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vesnor {

namespace {

struct TRegistered {
  QString Name;
  TDdeService* Service;
  // Zero marks a released or moved-from registration; NextId never gives zero before it wraps.
  unsigned Id;
};

unsigned NextId() {
  static unsigned id = 0;
  return ++id;
}

std::vector<TRegistered>& Registry() {
  static std::vector<TRegistered> registry;
  return registry;
}

// Matches by pointer, so a service registered twice stays live until both registrations are gone.
bool IsRegistered(const TDdeService* service) {
  const auto& r = Registry();
  return std::any_of(r.begin(), r.end(), [service](const TRegistered& e) { return e.Service == service; });
}

TDdeService* FindService(const QString& name) {
  const auto& r = Registry();
  // The newest registration wins, so a test can stand in front of another.
  const auto it = std::find_if(
      r.rbegin(), r.rend(), [&name](const TRegistered& e) { return e.Name.compare(name, Qt::CaseInsensitive) == 0; });
  return it == r.rend() ? nullptr : it->Service;
}

class TInProcessConversation : public TDdeConversation {
 public:
  TInProcessConversation(TDdeService& service, QString topic) : Service_(&service), Topic_(std::move(topic)) {}
  // Dropping a conversation tells the service of the disconnect.
  ~TInProcessConversation() override { Disconnect(); }

  std::optional<QString> Request(const QString& item, int timeoutMs) override {
    // Gives nullopt once the service is unregistered or the conversation was disconnected.
    if (!Live()) return std::nullopt;
    return Service_->Request(Topic_, item, timeoutMs);
  }

  void Disconnect() override {
    if (Live()) Service_->Disconnect(Topic_);
    // Cleared so that a second Disconnect, including the destructor's, does nothing.
    Service_ = nullptr;
  }

 private:
  // A service that went away ends its conversations.
  bool Live() const { return Service_ && IsRegistered(Service_); }

  TDdeService* Service_;
  QString Topic_;
};

class TPlatformDdeClient : public TDdeClient {
 public:
  std::unique_ptr<TDdeConversation> Connect(const QString& service, const QString& topic) override {
    TDdeService* server = FindService(service);
    // The service may refuse the topic, which gives no conversation.
    if (!server || !server->Connect(topic)) return nullptr;
    return std::make_unique<TInProcessConversation>(*server, topic);
  }
};

}  // namespace

TDdeServiceRegistration::TDdeServiceRegistration(const QString& name, TDdeService& service) : Id_(NextId()) {
  Registry().push_back({name, &service, Id_});
}

TDdeServiceRegistration::~TDdeServiceRegistration() { Release(); }

// The moved-from handle keeps id 0, so its destructor removes nothing.
TDdeServiceRegistration::TDdeServiceRegistration(TDdeServiceRegistration&& other) noexcept
    : Id_(std::exchange(other.Id_, 0u)) {}

TDdeServiceRegistration& TDdeServiceRegistration::operator=(TDdeServiceRegistration&& other) noexcept {
  if (this != &other) {
    // The current entry is removed before taking the other's.
    Release();
    Id_ = std::exchange(other.Id_, 0u);
  }
  return *this;
}

void TDdeServiceRegistration::Release() {
  if (Id_ == 0) return;
  auto& r = Registry();
  // Erases by id, so each registration removes only its own entry, even for the same service under
  // one name.
  std::erase_if(r, [this](const TRegistered& e) { return e.Id == Id_; });
  Id_ = 0;
}

TDdeServiceRegistration RegisterDdeService(const QString& name, TDdeService& service) {
  return TDdeServiceRegistration(name, service);
}

TDdeClient& PlatformDdeClient() {
  static TPlatformDdeClient client;
  return client;
}

}  // namespace vesnor
