#include "platform/print/outline_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <array>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/print/pdf_text.h"
#include "platform/print/printer.h"

namespace kesta::print {

// What is known of one face (a family at a weight and slant), kept for the run: whether the
// glyph of a character has an outline, and where the outline of one that has none is found.
struct OutlineFace {
    explicit OutlineFace(const QFont& font) {
        QFont f(font);
        f.setPixelSize(64);  // an outline is there or not at every size
        raw = QRawFont::fromFont(f);
        ascii.fill(-1);
    }
    QRawFont raw;
    std::array<signed char, 128> ascii;  // -1 not yet known
    std::unordered_map<char32_t, bool> others;
    std::unordered_map<char32_t, QString> families;  // of the characters without an outline
};

namespace {

using Face = OutlineFace;

std::mutex& facesLock() {
    static std::mutex lock;
    return lock;
}

QString faceKey(const QFont& font) {
    return QFontInfo(font).family() + QLatin1Char('|') + QString::number(font.weight()) + QLatin1Char('|') +
           QString::number(font.italic() ? 1 : 0);
}

// The face of a font; the reference stays valid for the run. Called with facesLock held.
Face& faceOf(const QFont& font) {
    static std::map<QString, std::unique_ptr<Face>> faces;
    std::unique_ptr<Face>& face = faces[faceKey(font)];
    if (!face) face = std::make_unique<Face>(font);
    return *face;
}

// Characters that draw nothing have no outline to miss.
bool drawsNothing(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

bool outlineIn(Face& face, char32_t c) {
    signed char* known = c < 128 ? &face.ascii[c] : nullptr;
    if (known && *known >= 0) return *known != 0;
    if (!known)
        if (auto it = face.others.find(c); it != face.others.end()) return it->second;
    bool outline = true;
    if (!drawsNothing(c)) {
        const QList<quint32> glyphs = face.raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
        // A character the face lacks is found by the font's own fallback.
        if (!glyphs.isEmpty() && glyphs.front() != 0) outline = !face.raw.pathForGlyph(glyphs.front()).isEmpty();
    }
    if (known) *known = outline ? 1 : 0;
    else face.others.emplace(c, outline);
    return outline;
}

// Whether the family has a glyph with an outline for the character. Called with facesLock held.
bool familyDraws(const QFont& font, const QString& family, char32_t c) {
    QFont f(font);
    f.setFamilies({family});
    Face& face = faceOf(f);
    const QList<quint32> glyphs = face.raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
    return !glyphs.isEmpty() && glyphs.front() != 0 && outlineIn(face, c);
}

QString familyFor(Face& face, const QFont& font, char32_t c) {
    if (auto it = face.families.find(c); it != face.families.end()) return it->second;
    QStringList candidates = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
    candidates << QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    const QString own = QFontInfo(font).family();
    QString found;
    for (const QString& family : candidates) {
        if (const QString listed = listedFamily(family); listed.isEmpty() || listed.compare(own, Qt::CaseInsensitive) == 0)
            continue;
        if (familyDraws(font, family, c)) {
            found = family;
            break;
        }
    }
    face.families.emplace(c, found);
    return found;
}

}  // namespace

OutlinedFont::OutlinedFont(const QFont& font) : font_(font), metrics_(font) {
    const std::lock_guard<std::mutex> guard(facesLock());
    face_ = &faceOf(font_);
}

OutlinedFont::~OutlinedFont() = default;

const OutlinedFont::Other& OutlinedFont::other(const QString& family) const {
    std::unique_ptr<Other>& slot = others_[family];
    if (!slot) {
        QFont f(font_);
        f.setFamilies({family});
        slot = std::make_unique<Other>(Other{f, QFontMetricsF(f)});
    }
    return *slot;
}

std::vector<OutlinedFont::Piece> OutlinedFont::pieces(const QString& text) const {
    // The family of each character: "" for the font's own.
    std::vector<std::pair<qsizetype, QString>> changes;  // where a family starts
    {
        const std::lock_guard<std::mutex> guard(facesLock());
        Face& face = *face_;
        QString current;
        for (qsizetype i = 0; i < text.size();) {
            char32_t c = text.at(i).unicode();
            qsizetype n = 1;
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                n = 2;
            }
            const QString family = outlineIn(face, c) ? QString() : familyFor(face, font_, c);
            if (family != current) changes.emplace_back(i, family);
            current = family;
            i += n;
        }
    }
    std::vector<Piece> out;
    if (changes.empty()) {
        out.push_back(Piece{text, &font_, &metrics_});
        return out;
    }
    qsizetype start = 0;
    QString family;
    auto add = [&](qsizetype end) {
        if (end <= start) return;
        if (family.isEmpty()) {
            out.push_back(Piece{text.mid(start, end - start), &font_, &metrics_});
        } else {
            const Other& o = other(family);
            out.push_back(Piece{text.mid(start, end - start), &o.font, &o.metrics});
        }
    };
    for (const auto& [at, next] : changes) {
        add(at);
        start = at;
        family = next;
    }
    add(text.size());
    return out;
}

double OutlinedFont::advance(const QString& text) const {
    double width = 0;
    for (const Piece& p : pieces(text)) width += p.metrics->horizontalAdvance(p.text);
    return width;
}

namespace {

// A text in the painter's font, noted for the text layer of a PDF being written.
void drawIn(QPainter& painter, const QPointF& baseline, const QString& text) {
    if (!PdfTextLayer::draw(painter, baseline, text)) painter.drawText(baseline, text);
}

}  // namespace

void OutlinedFont::draw(QPainter& painter, const QPointF& baseline, const QString& text) const {
    const std::vector<Piece> parts = pieces(text);
    if (parts.size() == 1 && parts.front().font == &font_) {
        drawIn(painter, baseline, text);
        return;
    }
    const QFont before = painter.font();
    double x = baseline.x();
    for (const Piece& p : parts) {
        painter.setFont(*p.font);
        drawIn(painter, QPointF(x, baseline.y()), p.text);
        x += p.metrics->horizontalAdvance(p.text);
    }
    painter.setFont(before);
}

}  // namespace kesta::print
