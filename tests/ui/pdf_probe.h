// Reads back a written PDF file with poppler's tools: its page count, the text of a page, the
// fonts it embeds, its title and a page as a picture. Every file read back is first checked whole
// by qpdf (its objects where its cross-reference tables say, its streams, its updates): a file
// that a reader has to repair fails the test that reads it.
#pragma once

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kesta::test {

// The standard output of a tool, "" when it cannot run or fails.
inline QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What qpdf finds wrong in the file's structure, "" when nothing (no error and no warning).
inline QString pdfStructureFaults(const QString& path) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("qpdf did not run");
    const QString out = QString::fromUtf8(process.readAll());
    if (process.exitCode() != 0 || out.contains(QLatin1String("WARNING")) ||
        !out.contains(QLatin1String("No syntax or stream encoding errors found")))
        return out.isEmpty() ? QStringLiteral("qpdf --check exit %1").arg(process.exitCode()) : out;
    return QString();
}

// Checks a file's structure once for each state of it (its size and time), as a test reads it.
inline void expectSoundPdf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return;  // nothing to check: the reader says what is missing
    static QSet<QString> checked;
    const QString state = info.absoluteFilePath() + QChar(0) + QString::number(info.size()) + QChar(0) +
                          QString::number(info.lastModified().toMSecsSinceEpoch());
    if (checked.contains(state)) return;
    checked.insert(state);
    const QString faults = pdfStructureFaults(path);
    EXPECT_TRUE(faults.isEmpty()) << path.toStdString() << " is damaged:\n" << faults.toStdString();
}

// The number of pages (-1 when the file is no readable PDF).
inline int pdfPageCount(const QString& path) {
    expectSoundPdf(path);
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?m)^Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The document's title, as pdfinfo gives it.
inline QString pdfTitle(const QString& path) {
    expectSoundPdf(path);
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?m)^Title:[ ]*(.*)$")).match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The text of one page (1 = the first), or of every page with page 0.
inline QString pdfText(const QString& path, int page = 0) {
    expectSoundPdf(path);
    QStringList args;
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << "-enc" << "UTF-8" << path << "-";
    return popplerOutput(QStringLiteral("pdftotext"), args);
}

// The list of the fonts that the file uses.
inline QString pdfFonts(const QString& path) {
    expectSoundPdf(path);
    return popplerOutput(QStringLiteral("pdffonts"), {path});
}

// One page (1 = the first) as poppler renders it at the resolution given, dots per inch; a
// null image when it cannot.
inline QImage pdfPageImage(const QString& path, int page, int dpi) {
    expectSoundPdf(path);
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
