// Values at the declared length of their fields, for the tests that print every sheet and every
// report with them, and what those tests read back: the text of a PDF file in the order it was
// drawn, and the texts that share room on a page.
#pragma once

#include <QRectF>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/tabledef.h"
#include "platform/db/value.h"
#include "ui/pdf_probe.h"

namespace kesta::test {

// A text of exactly n characters that begins with its own mark (a number, then "#"), then CJK
// characters, the rock class "Ⅴ" (a bitmap glyph in one of the print fonts), letters and digits.
inline std::string declaredText(int n, int mark) {
    static const QString filler = QStringLiteral("北岭Ⅴ段东西南北甲乙丙丁戊己庚辛壬癸号Ab9℃");
    QString s = QString::number(mark) + u'#';
    while (s.size() < n) s += filler;
    return s.left(n).toStdString();
}

// The value a field holds at its declared length: a text of its size, the longest text of a
// number of its type.
inline db::Value declaredValue(const db::FieldDef& f, int mark) {
    switch (f.type) {
    case db::FieldType::Text: return db::Value(declaredText(f.size, mark));
    case db::FieldType::Memo: return db::Value(declaredText(300, mark));
    case db::FieldType::Boolean: return db::Value(0);
    case db::FieldType::Byte: return db::Value(255);
    case db::FieldType::Integer: return db::Value(-32768);
    case db::FieldType::Long: return db::Value(-2147483647 - 1);
    case db::FieldType::Single: return db::Value(-3.4028235e38);
    default: return db::Value(-1.7976931348623157e308);
    }
}

// The text of a PDF file in the order it was drawn (the lines of a text one after another),
// its blanks dropped.
inline QString drawnText(const QString& path) {
    expectSoundPdf(path);
    return pdfSqueezed(popplerOutput("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"}));
}

// A text without its blanks, as drawnText gives it.
inline QString withoutBlanks(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// The texts that share room on a page, one line each ("" when none do).
inline std::string overlaps(const std::vector<std::pair<std::string, QRectF>>& boxes) {
    std::string out;
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const QRectF both = boxes[a].second.intersected(boxes[b].second);
            if (both.width() > 0.5 && both.height() > 0.5)
                out += "\n  \"" + boxes[a].first + "\" and \"" + boxes[b].first + "\"";
        }
    return out;
}

}  // namespace kesta::test
