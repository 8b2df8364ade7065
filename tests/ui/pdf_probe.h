// Reads back a written PDF file with poppler's tools: its page count, the text of a page, the
// fonts it embeds and a page as a picture.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kesta::test {

// The standard output of a poppler tool, "" when it cannot run.
inline QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages (-1 when the file is no readable PDF).
inline int pdfPageCount(const QString& path) {
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?m)^Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (1 = the first), or of every page with page 0.
inline QString pdfText(const QString& path, int page = 0) {
    QStringList args;
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << "-enc" << "UTF-8" << path << "-";
    return popplerOutput(QStringLiteral("pdftotext"), args);
}

// The list of the fonts that the file uses.
inline QString pdfFonts(const QString& path) { return popplerOutput(QStringLiteral("pdffonts"), {path}); }

// One page (1 = the first) as poppler renders it at the resolution given, dots per inch; a
// null image when it cannot.
inline QImage pdfPageImage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    if (!dir.isValid()) return QImage();
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QString n = QString::number(page);
    popplerOutput(QStringLiteral("pdftoppm"),
                  {"-r", QString::number(dpi), "-f", n, "-l", n, "-png", "-singlefile", path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Text pulled from a PDF is compared with its blanks ignored, character for character: the text
// layer says the characters printed (a radical that a font draws with the glyph of an ideograph
// does not stand for it).
inline QString pdfSqueezed(const QString& s) {
    QString out = s;
    out.remove(QRegularExpression(QStringLiteral("\\s")));
    return out;
}

inline QRegularExpression pdfPattern(const QString& needle) {
    return QRegularExpression(QRegularExpression::escape(pdfSqueezed(needle)));
}

inline bool pdfContains(const QString& text, const QString& needle) {
    return pdfPattern(needle).match(pdfSqueezed(text)).hasMatch();
}

// How often needle occurs in text (compared as pdfContains does).
inline int pdfCount(const QString& text, const QString& needle) {
    int n = 0;
    for (auto it = pdfPattern(needle).globalMatch(pdfSqueezed(text)); it.hasNext(); it.next()) ++n;
    return n;
}

}  // namespace kesta::test
