#pragma once
// A message port for tests: records every box and answers questions from a queue.

#include "platform/ui/message_port.h"

#include <QString>

#include <deque>
#include <vector>

namespace ui {

struct RecordedMessage {
  enum class Kind { Warning, Confirmation, Question, Plain, Application };
  Kind kind;
  QString caption;
  QString text;
  bool operator==(const RecordedMessage&) const = default;
};

class RecordingMessagePort : public MessagePort {
 public:
  void Warning(const QString& text) override { Add(RecordedMessage::Kind::Warning, kWarningCaption, text); }
  void Confirmation(const QString& text) override {
    Add(RecordedMessage::Kind::Confirmation, kConfirmationCaption, text);
  }
  bool Question(const QString& text) override {
    Add(RecordedMessage::Kind::Question, kWarningCaption, text);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void Plain(const QString& text) override { Add(RecordedMessage::Kind::Plain, QString(), text); }
  void Application(const QString& text, const QString& caption) override {
    Add(RecordedMessage::Kind::Application, caption, text);
  }

  // Texts of all boxes shown so far, in order.
  std::vector<QString> Texts() const {
    std::vector<QString> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
  }

  std::vector<RecordedMessage> messages;
  std::deque<bool> answers;  // answers to Question, Yes = true; an empty queue answers No

 private:
  void Add(RecordedMessage::Kind kind, const QString& caption, const QString& text) {
    messages.push_back({kind, caption, text});
  }
};

}  // namespace ui
