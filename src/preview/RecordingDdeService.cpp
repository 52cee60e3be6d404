/*
 * Records each Connect, Request and Disconnect in Log_ in call order, and answers requests from
 * Replies_. Where no reply is set, DefaultReply_ answers; it starts as an empty QString rather
 * than nullopt, so an item without a reply gets an empty text reply, not a time-out.
 */
#include "preview/RecordingDdeService.h"

namespace vesnor {

TRecordingDdeService& TRecordingDdeService::AcceptOnly(const QStringList& topics) {
  // Replaces any earlier list. An empty list makes every Connect fail, because Topics_ then holds
  // an empty set.
  Topics_ = QSet<QString>(topics.begin(), topics.end());
  return *this;
}

TRecordingDdeService& TRecordingDdeService::Reply(const QString& topic, const QString& item,
                                                  std::optional<QString> reply) {
  // Setting the same topic and item again overwrites the reply. A nullopt stored here means a
  // time-out, even when DefaultReply has text.
  Replies_[{topic, item}] = std::move(reply);
  return *this;
}

TRecordingDdeService& TRecordingDdeService::DefaultReply(std::optional<QString> reply) {
  DefaultReply_ = std::move(reply);
  return *this;
}

QStringList TRecordingDdeService::Lines() const {
  QStringList lines;
  for (const TDdeEvent& e : Log_) {
    switch (e.Kind) {
      case TDdeEventKind::deConnect:
        lines << QStringLiteral("connect ") + e.Topic;
        break;
      case TDdeEventKind::deRequest:
        // For example, topic "T" and item "I" give the line "request T I".
        lines << QStringLiteral("request ") + e.Topic + ' ' + e.Item;
        break;
      case TDdeEventKind::deDisconnect:
        lines << QStringLiteral("disconnect ") + e.Topic;
        break;
    }
  }
  return lines;
}

bool TRecordingDdeService::Connect(const QString& topic) {
  // Topics are matched exactly, case included, and a refused topic is not logged.
  if (Topics_ && !Topics_->contains(topic)) return false;
  Log_.push_back({TDdeEventKind::deConnect, topic, {}, 0});
  return true;
}

std::optional<QString> TRecordingDdeService::Request(const QString& topic, const QString& item, int timeoutMs) {
  // The request is logged before the lookup, so even a request that gets no reply appears in the
  // log with its timeout.
  Log_.push_back({TDdeEventKind::deRequest, topic, item, timeoutMs});
  const auto it = Replies_.constFind({topic, item});
  return it == Replies_.constEnd() ? DefaultReply_ : *it;
}

void TRecordingDdeService::Disconnect(const QString& topic) {
  Log_.push_back({TDdeEventKind::deDisconnect, topic, {}, 0});
}

}  // namespace vesnor
