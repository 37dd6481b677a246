#pragma once
// The record books printed through the program's own printing into PDF files and read back: the
// words of a printed page with their extents on the sheet, and whether a word stands clear between
// two rules of the page's template.
#include "main_window_fixture.h"

#include "tests/frame/pdf_probe.h"
#include "tests/tools/page_sheet.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace main_window_test {

inline constexpr double kMmPerPoint = 25.4 / 72.0;
inline constexpr double kPrintedSheetHeight = 297.0;
// The least gap between a value's printed extent and the middle of a rule, beyond the rule's half width.
inline constexpr double kClearance = 0.25;

struct Word {
  double left, right, middle;  // millimetres on the sheet, y upwards
  QString text;
  double height;
};

inline std::vector<Word> WordsOfPage(const QString& pdf, int page) {
  const QString n = QString::number(page);
  const auto out = frame::test::RunTool(frame::test::kPdfToText, {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                                                  QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
  EXPECT_TRUE(out) << "pdftotext failed on page " << page;
  std::vector<Word> words;
  if (!out) return words;
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  for (auto it = word.globalMatch(QString::fromUtf8(*out)); it.hasNext();) {
    const auto m = it.next();
    QString text = m.captured(5);
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    const double middle = (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2.0;
    words.push_back({m.captured(1).toDouble() * kMmPerPoint, m.captured(3).toDouble() * kMmPerPoint,
                     kPrintedSheetHeight - middle * kMmPerPoint, text,
                     (m.captured(4).toDouble() - m.captured(2).toDouble()) * kMmPerPoint});
  }
  return words;
}

// Why the word does not stand clear between two rules of the page; empty when it does.
inline QString ColumnFault(const std::vector<test::Rule>& rules, const Word& w) {
  bool left = false, right = false;
  for (const test::Rule& r : rules) {
    if (r.a.x != r.b.x || std::min(r.a.y, r.b.y) > w.middle || std::max(r.a.y, r.b.y) < w.middle) continue;
    const double c = kClearance + r.width / 2.0;
    if (r.a.x >= w.left - c && r.a.x <= w.right + c) return QStringLiteral("the rule at x %1 runs through it").arg(r.a.x);
    left = left || r.a.x < w.left;
    right = right || r.a.x > w.right;
  }
  return left && right ? QString() : QStringLiteral("no rule on %1 side").arg(left ? u"the right" : u"the left");
}

// Expects the word to stand clear between two rules of the page.
inline void ExpectClearOfTheRules(const std::vector<test::Rule>& rules, const Word& w) {
  const QString fault = ColumnFault(rules, w);
  EXPECT_TRUE(fault.isEmpty()) << "\"" << w.text.toStdString() << "\" printed from x " << w.left << " to " << w.right
                               << " mm at y " << w.middle << ": " << fault.toStdString();
}

// The words that print `value`, each expected to stand clear between two rules.
inline std::vector<Word> PrintedClearOfTheRules(const std::vector<test::Rule>& rules, const std::vector<Word>& words,
                                                const QString& value) {
  std::vector<Word> found;
  for (const Word& w : words) {
    if (w.text != value) continue;
    found.push_back(w);
    ExpectClearOfTheRules(rules, w);
  }
  return found;
}

class BookPrintTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    if (!frame::test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_TRUE(dir.isValid());
  }

  // Prints with `button` (a book, or the cover), as a job of its own into a PDF file named after the
  // button and `print`; gives the file.
  QString PrintBook(app::TF1& w, const char* button, const QString& print = QString()) {
    const QString pdf = dir.filePath(QString::fromLatin1(button) + print + QStringLiteral(".pdf"));
    w.beforePrintJob = [pdf](QPrinter& printer, const QString&) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
    };
    Click(w, button);
    return pdf;
  }

  QTemporaryDir dir;
};

}  // namespace main_window_test
