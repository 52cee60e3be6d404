#pragma once
// An in-process DDE service that keeps a log of every conversation it has
// and answers requests from a table. It lets a browser's DDE server be
// stood in for inside this process (a diagnostics tool, and the way the
// preview conversations are exercised without a browser).

#include "preview/Dde.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vesnor {

enum class TDdeEventKind { deConnect, deRequest, deDisconnect };

struct TDdeEvent {
  TDdeEventKind Kind;
  QString Topic;
  QString Item;       // requests only
  int TimeoutMs = 0;  // requests only
  bool operator==(const TDdeEvent&) const = default;
};

class TRecordingDdeService : public TDdeService {
 public:
  // Accepts every topic until AcceptOnly narrows it.
  TRecordingDdeService() = default;

  TRecordingDdeService& AcceptOnly(const QStringList& topics);
  // The reply to a request for item on topic; items without one get DefaultReply.
  TRecordingDdeService& Reply(const QString& topic, const QString& item, std::optional<QString> reply);
  // nullopt: no reply, as after a time-out.
  TRecordingDdeService& DefaultReply(std::optional<QString> reply);

  const std::vector<TDdeEvent>& Log() const { return Log_; }
  // The log as lines: "connect TOPIC", "request TOPIC ITEM", "disconnect TOPIC".
  QStringList Lines() const;
  void ClearLog() { Log_.clear(); }

  bool Connect(const QString& topic) override;
  std::optional<QString> Request(const QString& topic, const QString& item, int timeoutMs) override;
  void Disconnect(const QString& topic) override;

 private:
  std::optional<QSet<QString>> Topics_;
  QMap<QPair<QString, QString>, std::optional<QString>> Replies_;
  std::optional<QString> DefaultReply_ = QString();
  std::vector<TDdeEvent> Log_;
};

}  // namespace vesnor
