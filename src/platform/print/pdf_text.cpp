#include "platform/print/pdf_text.h"

#include <QBuffer>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QTextLine>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kesta::print {

namespace {

thread_local PdfTextLayer* currentLayer = nullptr;

quint16 be16(const QByteArray& b, qsizetype at) {
    return static_cast<quint16>((static_cast<uchar>(b.at(at)) << 8) | static_cast<uchar>(b.at(at + 1)));
}

// The PostScript name of a font (its "name" table, name 6), as the PDF writer names the font:
// blanks become "_".
QByteArray postscriptName(const QRawFont& raw) {
    const QByteArray table = raw.fontTable("name");
    if (table.size() < 6) return {};
    const int count = be16(table, 2);
    const int strings = be16(table, 4);
    QByteArray found;
    for (int i = 0; i < count; ++i) {
        const qsizetype rec = 6 + qsizetype(i) * 12;
        if (rec + 12 > table.size()) break;
        const int platform = be16(table, rec), nameId = be16(table, rec + 6);
        const int length = be16(table, rec + 8), offset = be16(table, rec + 10);
        if (nameId != 6 || strings + offset + length > table.size()) continue;
        const QByteArray bytes = table.mid(strings + offset, length);
        if (platform == 3 || platform == 0) {
            QString s;
            for (qsizetype k = 0; k + 1 < bytes.size(); k += 2) s += QChar(be16(bytes, k));
            found = s.toLatin1();
            break;
        }
        if (platform == 1 && found.isEmpty()) found = bytes;
    }
    return found.replace(' ', '_');
}

char32_t codePointAt(const QString& s, qsizetype i, qsizetype* n) {
    *n = 1;
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        *n = 2;
        return QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
    }
    return s.at(i).unicode();
}

quint32 glyphOf(const QRawFont& raw, char32_t c) {
    const QList<quint32> g = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
    return g.size() == 1 ? g.front() : 0;
}

QByteArray hex16(const QString& units) {
    QByteArray out;
    for (const QChar c : units) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

QString fromHex16(const QByteArray& hex) {
    QString out;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) out += QChar(static_cast<char16_t>(hex.mid(i, 4).toUInt(nullptr, 16)));
    return out;
}

// A ToUnicode map: the code of each glyph (CID) and the text it stands for.
using UnicodeMap = std::map<quint32, QString>;

// Reads the bfchar and bfrange sections of a CMap; nullopt when they cannot be read.
std::optional<UnicodeMap> readCMap(const QByteArray& cmap) {
    UnicodeMap map;
    static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]|(beginbfchar|endbfchar|beginbfrange|endbfrange)"));
    enum class In { None, Char, Range } in = In::None;
    std::vector<QByteArray> pending;
    bool inArray = false;
    std::vector<QByteArray> array;
    for (auto it = token.globalMatch(QString::fromLatin1(cmap)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString word = m.captured(2);
        if (word == QLatin1String("beginbfchar")) { in = In::Char; pending.clear(); continue; }
        if (word == QLatin1String("beginbfrange")) { in = In::Range; pending.clear(); continue; }
        if (!word.isEmpty()) { in = In::None; continue; }
        if (in == In::None) continue;
        const QString all = m.captured(0);
        if (all == QLatin1String("[")) { inArray = true; array.clear(); continue; }
        if (all == QLatin1String("]")) {
            if (in != In::Range || pending.size() != 2) return std::nullopt;
            const quint32 lo = pending[0].toUInt(nullptr, 16), hi = pending[1].toUInt(nullptr, 16);
            if (hi < lo || hi - lo + 1 != array.size()) return std::nullopt;
            for (quint32 c = lo; c <= hi; ++c) map[c] = fromHex16(array[c - lo]);
            inArray = false;
            pending.clear();
            continue;
        }
        const QByteArray hex = m.captured(1).toLatin1();
        if (inArray) { array.push_back(hex); continue; }
        pending.push_back(hex);
        if (in == In::Char && pending.size() == 2) {
            map[pending[0].toUInt(nullptr, 16)] = fromHex16(pending[1]);
            pending.clear();
        } else if (in == In::Range && pending.size() == 3) {
            const quint32 lo = pending[0].toUInt(nullptr, 16), hi = pending[1].toUInt(nullptr, 16);
            QString dst = fromHex16(pending[2]);
            if (hi < lo || dst.isEmpty()) return std::nullopt;
            for (quint32 c = lo; c <= hi; ++c) {
                map[c] = dst;
                dst.back() = QChar(static_cast<char16_t>(dst.back().unicode() + 1));
            }
            pending.clear();
        }
    }
    return map;
}

// The CMap with its mapping sections replaced by the map, one glyph an entry.
QByteArray writeCMap(const QByteArray& original, const UnicodeMap& map) {
    const QByteArray head = "endcodespacerange";
    const qsizetype at = original.indexOf(head);
    if (at < 0) return {};
    QByteArray out = original.left(at + head.size());
    out += '\n';
    auto it = map.begin();
    while (it != map.end()) {
        std::vector<QByteArray> lines;
        for (; it != map.end() && lines.size() < 100; ++it)
            lines.push_back('<' + QByteArray::number(it->first, 16).rightJustified(4, '0').toUpper() + "> <" +
                            hex16(it->second) + ">\n");
        out += QByteArray::number(qsizetype(lines.size())) + " beginbfchar\n";
        for (const QByteArray& l : lines) out += l;
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

struct Edit {
    qsizetype start, length;
    QByteArray bytes;
};

}  // namespace

// What was drawn in each face: its glyphs in the order of their first use (the order in which the
// PDF writer numbers the glyphs of the font it embeds, after glyph 0), and the characters each
// glyph was drawn for.
struct PdfTextLayer::Faces {
    struct Face {
        QRawFont raw;
        std::vector<quint32> order{0};
        QSet<quint32> used{0};
        std::unordered_map<quint32, std::unordered_map<char32_t, int>> drawnFor;  // in how many texts
    };
    std::map<QByteArray, Face> byName;  // by PostScript name
    QHash<QString, QByteArray> names;   // PostScript name of a raw font, by its description
    QSet<QString> seen;                 // font and text already noted

    Face* face(const QRawFont& raw) {
        const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
                            QString::number(raw.weight()) + QLatin1Char('|') + QString::number(int(raw.style()));
        auto it = names.find(key);
        if (it == names.end()) it = names.insert(key, postscriptName(raw));
        if (it->isEmpty()) return nullptr;
        Face& f = byName[*it];
        if (!f.raw.isValid()) f.raw = raw;
        return &f;
    }

    // The character a glyph was drawn for (the one of the most texts), 0 when none is known.
    static char32_t charOf(const Face& f, quint32 glyph) {
        const auto it = f.drawnFor.find(glyph);
        if (it == f.drawnFor.end()) return 0;
        char32_t best = 0;
        int most = 0;
        for (const auto& [c, n] : it->second)
            if (n > most || (n == most && c > best)) best = c, most = n;
        return best;
    }
};

PdfTextLayer::PdfTextLayer() : faces_(std::make_unique<Faces>()), outer_(currentLayer) { currentLayer = this; }

PdfTextLayer::~PdfTextLayer() { currentLayer = outer_; }

void PdfTextLayer::noteDrawn(const QFont& font, const QString& text) {
    PdfTextLayer* layer = currentLayer;
    if (!layer || text.isEmpty()) return;
    Faces& faces = *layer->faces_;
    const QString key = font.key() + QChar(0) + text;
    const bool again = faces.seen.contains(key);
    // The text shaped as it is drawn: the faces of its glyph runs are those the file embeds. A
    // glyph stands for the character at its position (the glyph a font substitutes for a
    // character has no character of its own in the font's map).
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<std::pair<double, char32_t>> at;  // where each character starts, and the character
    for (qsizetype i = 0, n = 1; i < text.size(); i += n) {
        const char32_t c = codePointAt(text, i, &n);
        at.emplace_back(line.cursorToX(static_cast<int>(i)), c);
    }
    for (const QGlyphRun& run : layout.glyphRuns()) {
        Faces::Face* f = faces.face(run.rawFont());
        if (!f) continue;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype k = 0; k < glyphs.size(); ++k) {
            const quint32 g = glyphs[k];
            if (!f->used.contains(g)) {
                f->used.insert(g);
                f->order.push_back(g);
            }
            if (again || k >= positions.size()) continue;
            // The character that starts where the glyph stands.
            const double x = positions[k].x();
            const auto nearest = std::min_element(at.begin(), at.end(), [x](const auto& a, const auto& b) {
                return std::abs(a.first - x) < std::abs(b.first - x);
            });
            if (nearest != at.end() && std::abs(nearest->first - x) < 0.5) ++f->drawnFor[g][nearest->second];
        }
    }
    faces.seen.insert(key);
}

QByteArray PdfTextLayer::corrected(const QByteArray& pdf) const {
    // The cross-reference table at the end: the offset of every object.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0) return pdf;
    qsizetype p = startxref + 9;
    while (p < pdf.size() && (pdf[p] == '\n' || pdf[p] == '\r' || pdf[p] == ' ')) ++p;
    qsizetype e = p;
    while (e < pdf.size() && std::isdigit(static_cast<uchar>(pdf[e]))) ++e;
    bool ok = false;
    const qsizetype xref = pdf.mid(p, e - p).toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref")) return pdf;
    const qsizetype startxrefNumber = p, startxrefNumberEnd = e;
    static const QRegularExpression subsection(QStringLiteral("^xref\\s+0\\s+(\\d+)\\s*\\n"));
    const QRegularExpressionMatch head = subsection.match(QString::fromLatin1(pdf.mid(xref, 64)));
    if (!head.hasMatch()) return pdf;
    const int objects = head.captured(1).toInt();
    const qsizetype entries = xref + head.capturedLength(0);
    if (entries + qsizetype(objects) * 20 > startxref) return pdf;
    std::vector<qsizetype> offsets(objects, -1);
    for (int i = 0; i < objects; ++i) {
        const QByteArray entry = pdf.mid(entries + qsizetype(i) * 20, 20);
        if (entry.size() != 20 || (entry[17] != 'n' && entry[17] != 'f')) return pdf;
        if (entry[17] == 'n') offsets[i] = entry.left(10).toLongLong();
    }
    auto objectText = [&](int n) -> QByteArray {
        if (n <= 0 || n >= objects || offsets[n] < 0) return {};
        const qsizetype end = pdf.indexOf("endobj", offsets[n]);
        const qsizetype stream = pdf.indexOf("stream", offsets[n]);
        return pdf.mid(offsets[n], (stream >= 0 && stream < end ? stream : end) - offsets[n]);
    };

    static const QRegularExpression type0(QStringLiteral("/Subtype\\s*/Type0"));
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([^\\s/<>\\[\\]()]+)"));
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode\\s+(\\d+)\\s+0\\s+R"));
    static const QRegularExpression lengthOf(QStringLiteral("^(\\d+)\\s+0\\s+obj\\s*<<\\s*/Length\\s+(\\d+)\\s*>>\\s*stream\\r?\\n"));
    std::vector<Edit> edits;
    for (int n = 1; n < objects; ++n) {
        const QString dict = QString::fromLatin1(objectText(n));
        if (!dict.contains(type0)) continue;
        const QRegularExpressionMatch name = baseFont.match(dict), tu = toUnicode.match(dict);
        if (!name.hasMatch() || !tu.hasMatch()) continue;
        QByteArray ps = name.captured(1).toLatin1();
        if (ps.size() > 7 && ps[6] == '+') ps = ps.mid(7);  // a subset's tag
        const auto face = faces_->byName.find(ps);
        if (face == faces_->byName.end()) continue;
        const int cmapObject = tu.captured(1).toInt();
        if (cmapObject <= 0 || cmapObject >= objects || offsets[cmapObject] < 0) continue;
        const qsizetype at = offsets[cmapObject];
        const QRegularExpressionMatch m = lengthOf.match(QString::fromLatin1(pdf.mid(at, 128)));
        if (!m.hasMatch()) continue;
        const qsizetype data = at + m.capturedLength(0), length = m.captured(2).toLongLong();
        if (data + length > startxref) continue;
        const QByteArray cmap = pdf.mid(data, length);
        std::optional<UnicodeMap> map = readCMap(cmap);
        if (!map) continue;
        // The glyphs numbered as the writer numbered them: then every glyph gets the character it
        // was drawn for, also one that the font's map does not give (a digit that the font
        // substitutes in Chinese text). Otherwise only the characters of the map are put right.
        const Faces::Face& f = face->second;
        bool numbered = !map->empty() && map->rbegin()->first < f.order.size();
        for (const auto& [cid, text] : *map) {
            qsizetype k = 0;
            if (!numbered || cid == 0 || text.isEmpty()) continue;
            const char32_t u = codePointAt(text, 0, &k);
            if (k != text.size() || glyphOf(f.raw, u) != f.order[cid]) numbered = false;
        }
        bool changed = false;
        if (numbered) {
            for (quint32 cid = 1; cid < f.order.size(); ++cid) {
                const char32_t c = Faces::charOf(f, f.order[cid]);
                if (c == 0) continue;
                const QString text = QString::fromUcs4(&c, 1);
                QString& entry = (*map)[cid];
                if (entry != text) entry = text, changed = true;
            }
        } else {
            for (auto& [cid, text] : *map) {
                qsizetype k = 0;
                if (text.isEmpty()) continue;
                const char32_t u = codePointAt(text, 0, &k);
                if (k != text.size()) continue;  // a ligature: left as it is
                const char32_t c = Faces::charOf(f, glyphOf(f.raw, u));
                if (c == 0 || c == u) continue;
                text = QString::fromUcs4(&c, 1);
                changed = true;
            }
        }
        if (!changed) continue;
        const QByteArray rewritten = writeCMap(cmap, *map);
        if (rewritten.isEmpty()) continue;
        edits.push_back({at, data + length - at,
                         QByteArray::number(cmapObject) + " 0 obj\n<< /Length " + QByteArray::number(rewritten.size()) +
                             " >>\nstream\n" + rewritten});
    }
    if (edits.empty()) return pdf;

    // The file again, every object after an edit moved by what the edits before it added.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.start < b.start; });
    auto moved = [&](qsizetype offset) {
        qsizetype delta = 0;
        for (const Edit& ed : edits)
            if (ed.start < offset) delta += ed.bytes.size() - ed.length;
        return offset + delta;
    };
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype from = 0;
    for (const Edit& ed : edits) {
        out += pdf.mid(from, ed.start - from);
        out += ed.bytes;
        from = ed.start + ed.length;
    }
    out += pdf.mid(from, entries - from);
    for (int i = 0; i < objects; ++i) {
        QByteArray entry = pdf.mid(entries + qsizetype(i) * 20, 20);
        if (offsets[i] >= 0) entry.replace(0, 10, QByteArray::number(moved(offsets[i])).rightJustified(10, '0'));
        out += entry;
    }
    out += pdf.mid(entries + qsizetype(objects) * 20, startxrefNumber - (entries + qsizetype(objects) * 20));
    out += QByteArray::number(moved(xref));
    out += pdf.mid(startxrefNumberEnd);
    return out;
}

struct PdfDocument::Impl {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    PdfTextLayer layer;
    std::unique_ptr<QPdfWriter> writer;
};

PdfDocument::PdfDocument(const QPageLayout& layout, int resolution, const QString& title) : d_(std::make_unique<Impl>()) {
    d_->buffer.open(QIODevice::WriteOnly);
    d_->writer = std::make_unique<QPdfWriter>(&d_->buffer);
    d_->writer->setPageLayout(layout);
    d_->writer->setResolution(resolution);
    d_->writer->setTitle(title);
}

PdfDocument::~PdfDocument() = default;

QPdfWriter& PdfDocument::writer() { return *d_->writer; }

QByteArray PdfDocument::document() const { return d_->layer.corrected(d_->bytes); }

QString unwritableFile(const QString& path, const QString& why) {
    return QStringLiteral("无法写入文件 %1: %2").arg(path, why);
}

}  // namespace kesta::print
