#include "platform/print/pdf_text.h"

#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QTextLine>
#include <QVarLengthArray>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <optional>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/files/whole_file.h"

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

// The longest text one glyph may stand for (a ToUnicode entry holds at most 512 bytes).
constexpr qsizetype kLongestText = 32;
// The texts remembered as noted, in all fonts; past it they are forgotten and noted anew, so
// that a long document holds no more than this however many texts it draws.
constexpr int kMostNoted = 8192;

// The writer's stream into the new file, in chunks; every write of the file is checked (a failed
// one is kept by the file and fails its commit). It notes where the writer begins each Type0
// font's dictionary (Qt's writer writes an object's head, "<n> 0 obj\n", and then a font's
// dictionary, each in one piece), so that the font's map is found again without reading the
// file through.
class FileStream : public QIODevice {
public:
    explicit FileStream(files::WholeFile& file) : file_(file) { buffer_.reserve(kChunk); }
    bool isSequential() const override { return true; }
    qint64 written() const { return written_; }
    bool flushBuffer() {
        if (buffer_.isEmpty()) return file_.errorNumber() == 0;
        const bool ok = file_.write(buffer_.constData(), static_cast<std::size_t>(buffer_.size()));
        buffer_.clear();
        return ok;
    }
    struct FontHead {
        int object;
        qint64 at;  // where its head begins
    };
    const std::vector<FontHead>& fonts() const { return fonts_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (size <= 0) return 0;
        look(data, size);
        written_ += size;
        if (buffer_.size() + size > kChunk) {
            if (!flushBuffer()) return -1;
            if (size >= kChunk) return file_.write(data, static_cast<std::size_t>(size)) ? size : -1;
        }
        buffer_.append(data, size);
        return size;
    }

private:
    static constexpr qsizetype kChunk = 1 << 16;

    void look(const char* data, qint64 size) {
        static constexpr char type0[] = "<< /Type /Font\n/Subtype /Type0\n";
        constexpr qint64 type0Size = sizeof(type0) - 1;
        if (size < 24) {
            // "<n> 0 obj\n"
            qint64 k = 0;
            int n = 0;
            while (k < size && k < 10 && data[k] >= '0' && data[k] <= '9') n = n * 10 + (data[k++] - '0');
            head_ = k > 0 && size - k == 7 && std::equal(data + k, data + size, " 0 obj\n") ? n : 0;
            headAt_ = written_;
            return;
        }
        if (head_ > 0 && size < 4096 && size >= type0Size && std::equal(type0, type0 + type0Size, data))
            fonts_.push_back({head_, headAt_});
        head_ = 0;
    }

    files::WholeFile& file_;
    QByteArray buffer_;
    qint64 written_ = 0;
    int head_ = 0;  // the object whose head was the last write
    qint64 headAt_ = 0;
    std::vector<FontHead> fonts_;
};

// Reads length bytes of the file at an offset (fewer at its end); false on a read error.
bool readAt(int fd, qint64 at, qint64 length, QByteArray& out) {
    out.resize(length);
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, out.data() + done, static_cast<std::size_t>(length - done), at + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        done += n;
    }
    out.resize(done);
    return true;
}

}  // namespace

// What was drawn in each face: its glyphs in the order of their first use (the order in which the
// PDF writer numbers the glyphs of the font it embeds, after glyph 0), and the texts each glyph
// was drawn for.
struct PdfTextLayer::Faces {
    struct Drawn {
        int confirmed = 0;  // texts in which the font's own map, or the glyph alone, gives it
        int other = 0;      // texts in which the glyph stood for it otherwise
    };
    struct Face;
    struct Glyph {
        Face* face;
        QRawFont raw;
        quint32 index;
    };
    struct Face {
        QRawFont raw;
        std::vector<quint32> order{0};
        QSet<quint32> used{0};
        std::unordered_map<quint32, std::map<QString, Drawn>> drawnFor;
    };
    std::map<QByteArray, Face> byName;  // by PostScript name
    QHash<QRawFont, Face*> byRaw;       // the face of each raw font met (null: it has no name)
    QHash<QFont, QSet<QString>> noted;  // the texts noted in each font
    int notedCount = 0;

    Face* face(const QRawFont& raw) {
        if (const auto it = byRaw.constFind(raw); it != byRaw.constEnd()) return *it;
        const QByteArray name = postscriptName(raw);
        Face* f = nullptr;
        if (!name.isEmpty()) {
            f = &byName[name];
            if (!f->raw.isValid()) f->raw = raw;
        }
        byRaw.insert(raw, f);
        return f;
    }

    static void drawn(Face* f, quint32 glyph, const QString& text, bool confirmed) {
        if (!f || glyph == 0 || text.isEmpty() || text.size() > kLongestText) return;
        Drawn& d = f->drawnFor[glyph][text];
        ++(confirmed ? d.confirmed : d.other);
    }

    // Whether the text is to be noted in the font (it was not yet), remembering that it is.
    bool firstTime(const QFont& font, const QString& text) {
        if (notedCount >= kMostNoted) {
            noted.clear();
            notedCount = 0;
        }
        QSet<QString>& texts = noted[font];
        if (texts.contains(text)) return false;  // its glyphs are known, and it counts once
        texts.insert(text);
        ++notedCount;
        return true;
    }

    // Notes a text shaped as it is drawn (its one line and that line's glyph runs): the faces of
    // its glyph runs are those the file embeds, and their glyphs come in the order drawn.
    void note(const QString& text, const QTextLine& line, const QList<QGlyphRun>& runs) {
        std::vector<Face*> faces;
        faces.reserve(runs.size());
        for (const QGlyphRun& run : runs) {
            Face* f = face(run.rawFont());
            faces.push_back(f);
            if (!f) continue;
            for (const quint32 g : run.glyphIndexes())
                if (!f->used.contains(g)) {
                    f->used.insert(g);
                    f->order.push_back(g);
                }
        }
        if (!noteOneToOne(runs, faces, text)) noteClusters(line, text);
    }

    // The common case: one glyph for each character, the one its font's map gives, in order.
    // False, noting nothing, when the text was shaped otherwise.
    static bool noteOneToOne(const QList<QGlyphRun>& runs, const std::vector<Face*>& faces, const QString& text) {
        struct Hit {
            Face* face;
            quint32 glyph;
            qsizetype at, n;
        };
        std::vector<Hit> hits;
        qsizetype at = 0;
        for (qsizetype r = 0; r < runs.size(); ++r) {
            const QList<quint32> glyphs = runs[r].glyphIndexes();
            qsizetype end = at, count = 0, n = 1;
            for (; count < glyphs.size() && end < text.size(); ++count, end += n) codePointAt(text, end, &n);
            if (count != glyphs.size()) return false;
            // Room for one glyph per UTF-16 unit, as the font's map asks, though a pair takes one.
            QVarLengthArray<quint32, 64> mapped(end - at);
            int got = static_cast<int>(end - at);
            if (!runs[r].rawFont().glyphIndexesForChars(text.constData() + at, static_cast<int>(end - at), mapped.data(),
                                                        &got) ||
                got != glyphs.size())
                return false;
            for (qsizetype k = 0; k < glyphs.size(); ++k) {
                if (mapped[k] != glyphs[k]) return false;
                codePointAt(text, at, &n);
                hits.push_back({faces[static_cast<std::size_t>(r)], glyphs[k], at, n});
                at += n;
            }
        }
        if (at != text.size()) return false;
        for (const Hit& h : hits) drawn(h.face, h.glyph, text.mid(h.at, h.n), true);
        return true;
    }

    // Any other shaping: the text's clusters (the characters that share their first glyph) and
    // the glyphs of each. A cluster drawn as one glyph (a ligature, a composed accent) gives the
    // glyph all its characters; within a cluster of several glyphs each glyph takes the
    // characters its font maps to it, and the others go to the first glyph that takes none.
    void noteClusters(const QTextLine& line, const QString& text) {
        qsizetype from = 0, to = 0;
        std::vector<Glyph> glyphs;       // of the cluster's last character: all of the cluster's
        std::optional<std::tuple<QRawFont, quint32, double>> first;  // the cluster's first glyph
        auto flush = [&] {
            if (to > from && !glyphs.empty()) noteCluster(text.mid(from, to - from), glyphs);
            glyphs.clear();
        };
        for (qsizetype i = 0, n = 1; i < text.size(); i += n) {
            codePointAt(text, i, &n);
            const QList<QGlyphRun> runs = line.glyphRuns(static_cast<int>(i), static_cast<int>(n));
            std::optional<std::tuple<QRawFont, quint32, double>> head;
            std::vector<Glyph> mine;
            for (const QGlyphRun& run : runs) {
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                if (!head && !indexes.isEmpty() && !positions.isEmpty())
                    head = std::make_tuple(run.rawFont(), indexes.front(), positions.front().x());
                Face* f = face(run.rawFont());
                for (const quint32 g : indexes) mine.push_back({f, run.rawFont(), g});
            }
            const bool same = head && first && std::get<0>(*head) == std::get<0>(*first) &&
                              std::get<1>(*head) == std::get<1>(*first) &&
                              std::abs(std::get<2>(*head) - std::get<2>(*first)) < 0.01;
            if (!same) {
                flush();
                from = i;
                first = head;
            }
            to = i + n;
            glyphs = std::move(mine);
        }
        flush();
    }

    static void noteCluster(const QString& text, const std::vector<Glyph>& glyphs) {
        if (glyphs.size() == 1) {
            qsizetype n = 1;
            const char32_t c = codePointAt(text, 0, &n);
            const Glyph& g = glyphs.front();
            drawn(g.face, g.index, text, n < text.size() || glyphOf(g.raw, c) == g.index);
            return;
        }
        std::vector<std::pair<qsizetype, qsizetype>> chars;  // where each character is, and its length
        for (qsizetype i = 0, n = 1; i < text.size(); i += n) {
            codePointAt(text, i, &n);
            chars.emplace_back(i, n);
        }
        std::vector<int> claimedBy(chars.size(), -1);
        std::vector<bool> claims(glyphs.size(), false);
        for (std::size_t c = 0; c < chars.size(); ++c) {
            qsizetype n = 1;
            const char32_t u = codePointAt(text, chars[c].first, &n);
            for (std::size_t g = 0; g < glyphs.size(); ++g)
                if (!claims[g] && glyphOf(glyphs[g].raw, u) == glyphs[g].index) {
                    claimedBy[c] = static_cast<int>(g);
                    claims[g] = true;
                    break;
                }
        }
        const auto idle = std::find(claims.begin(), claims.end(), false);
        const int taker = idle == claims.end() ? 0 : static_cast<int>(idle - claims.begin());
        std::vector<QString> texts(glyphs.size());
        std::vector<bool> own(glyphs.size(), true);  // holds just the character its font maps to it
        int previous = -1;
        for (std::size_t c = 0; c < chars.size(); ++c) {
            int g = claimedBy[c];
            if (g < 0) {
                g = idle != claims.end() || previous < 0 ? taker : previous;
                own[static_cast<std::size_t>(g)] = false;
            }
            if (!texts[static_cast<std::size_t>(g)].isEmpty()) own[static_cast<std::size_t>(g)] = false;
            texts[static_cast<std::size_t>(g)] += text.mid(chars[c].first, chars[c].second);
            previous = g;
        }
        for (std::size_t g = 0; g < glyphs.size(); ++g)
            drawn(glyphs[g].face, glyphs[g].index, texts[g], own[g] && claims[g]);
    }

    // The text a glyph stands for, the writer's entry being qt ("" for none): the one of the most
    // texts that the font's own map (or the glyph alone) gives it; else the writer's entry where
    // the font's map agrees with it; else the one of the most texts in which it stood otherwise
    // (a glyph that the font puts in a character's place); else the writer's entry.
    static QString textOf(const Face& f, quint32 glyph, const QString& qt) {
        const auto it = f.drawnFor.find(glyph);
        auto most = [&](int Drawn::*count) {
            QString best;
            int n = 0;
            if (it == f.drawnFor.end()) return best;
            for (const auto& [text, d] : it->second)
                if (d.*count > n || (d.*count == n && n > 0 && text > best)) best = text, n = d.*count;
            return best;
        };
        if (const QString t = most(&Drawn::confirmed); !t.isEmpty()) return t;
        if (!qt.isEmpty()) {
            qsizetype n = 1;
            const char32_t u = codePointAt(qt, 0, &n);
            if (n == qt.size() && glyphOf(f.raw, u) == glyph) return qt;
        }
        if (const QString t = most(&Drawn::other); !t.isEmpty()) return t;
        return qt;
    }
};

PdfTextLayer::PdfTextLayer(const QPaintDevice* device)
    : faces_(std::make_unique<Faces>()), outer_(currentLayer), device_(device) {
    currentLayer = this;
}

PdfTextLayer::~PdfTextLayer() { currentLayer = outer_; }

namespace {

// A text as QPainter::drawText shapes it for the painter: one line in the painter's font, for
// its device and in its direction. False for a text that drawText draws otherwise (one holding
// control characters or line breaks).
bool shapeAsDrawn(QTextLayout& layout, const QPainter& painter) {
    for (const QChar c : layout.text())
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return false;
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() && layout.lineCount() == 1;
}

}  // namespace

bool PdfTextLayer::draw(QPainter& painter, const QPointF& baseline, const QString& text) {
    PdfTextLayer* layer = currentLayer;
    if (!layer || text.isEmpty()) return false;
    Faces& faces = *layer->faces_;
    const QFont& font = painter.font();
    if (!faces.firstTime(font, text)) return false;  // known already: drawn as it is
    if (layer->device_ && painter.device() == layer->device_) {
        // Shaped once, for the layer and for the file: the glyphs noted are the glyphs drawn.
        QTextLayout layout(text, font, painter.device());
        if (shapeAsDrawn(layout, painter)) {
            const QTextLine line = layout.lineAt(0);
            const QList<QGlyphRun> runs = line.glyphRuns();
            faces.note(text, line, runs);
            // The line stands at the layout's origin, its baseline at its ascent.
            const QPointF origin(baseline.x(), baseline.y() - line.ascent());
            for (const QGlyphRun& run : runs) painter.drawGlyphRun(origin, run);
            return true;
        }
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) faces.note(text, line, line.glyphRuns());
    return false;
}

QByteArray PdfTextLayer::correctedMap(const QByteArray& postscriptName, const QByteArray& cmap) const {
    QByteArray ps = postscriptName;
    if (ps.size() > 7 && ps[6] == '+') ps = ps.mid(7);  // a subset's tag
    const auto face = faces_->byName.find(ps);
    if (face == faces_->byName.end()) return {};
    std::optional<UnicodeMap> map = readCMap(cmap);
    if (!map) return {};
    // The glyphs numbered as the writer numbered them: then every glyph gets the text it was drawn
    // for, also one that the font's map does not give (a ligature, a digit that the font
    // substitutes in Chinese text, a character outside the Basic Multilingual Plane, which the
    // writer leaves out). Otherwise only the entries of the map are put right.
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
            const auto it = map->find(cid);
            const QString qt = it == map->end() ? QString() : it->second;
            const QString text = Faces::textOf(f, f.order[cid], qt);
            if (text.isEmpty() || text == qt) continue;
            (*map)[cid] = text;
            changed = true;
        }
    } else {
        for (auto& [cid, text] : *map) {
            qsizetype k = 0;
            if (cid == 0 || text.isEmpty()) continue;
            const char32_t u = codePointAt(text, 0, &k);
            if (k != text.size()) continue;
            const quint32 glyph = glyphOf(f.raw, u);
            if (glyph == 0) continue;
            const QString put = Faces::textOf(f, glyph, text);
            if (put.isEmpty() || put == text) continue;
            text = put;
            changed = true;
        }
    }
    return changed ? writeCMap(cmap, *map) : QByteArray();
}

struct PdfFile::Impl {
    explicit Impl(const QString& p) : path(p), file(QFile::encodeName(p).toStdString()), stream(file) {}
    QString path;
    files::WholeFile file;
    FileStream stream;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<PdfTextLayer> layer;  // on the writer

    void appendCorrectedMaps();
};

// The maps put right, appended to the file the writer wrote as an incremental update: each new
// map under its object's number, a cross-reference section for them and a trailer whose /Prev
// is the writer's own cross-reference table. Every part is read where the writer's table says
// it is; a file not laid out as Qt's writer lays it out is left as it is.
void PdfFile::Impl::appendCorrectedMaps() {
    if (stream.fonts().empty()) return;
    const int fd = file.descriptor();
    const qint64 end = stream.written();
    int readError = 0;  // a read of the file failed: the file is not sound
    auto read = [&](qint64 at, qint64 length) {
        QByteArray bytes;
        if (at >= 0 && at <= end && length >= 0 && !readAt(fd, at, std::min(length, end - at), bytes) && !readError)
            readError = errno != 0 ? errno : EIO;
        return bytes;
    };
    auto giveUp = [&] {
        if (readError) file.fail(readError);
    };

    // The trailer: "trailer\n<<\n ... >>\nstartxref\n<offset> \n%%EOF\n".
    const qint64 tailAt = std::max<qint64>(0, end - 1024);
    const QByteArray tail = read(tailAt, end - tailAt);
    static const QRegularExpression trailerEnd(QStringLiteral("trailer\\n<<\\n((?:(?!>>)[\\s\\S])*)>>\\nstartxref\\n(\\d+) ?\\n%%EOF\\n$"));
    const QRegularExpressionMatch t = trailerEnd.match(QString::fromLatin1(tail));
    if (!t.hasMatch()) return giveUp();
    const QByteArray trailer = t.captured(1).toLatin1();
    const qint64 xref = t.captured(2).toLongLong();
    if (xref <= 0 || xref >= tailAt + t.capturedStart(0) || trailer.contains("/Prev")) return;
    static const QRegularExpression xrefHead(QStringLiteral("^xref\\n0 (\\d+)\\n"));
    const QRegularExpressionMatch h = xrefHead.match(QString::fromLatin1(read(xref, 32)));
    if (!h.hasMatch()) return giveUp();
    const qint64 objects = h.captured(1).toLongLong();
    const qint64 entries = xref + h.capturedLength(0);
    if (entries + objects * 20 > tailAt + t.capturedStart(0)) return;
    // Where the table says object n begins, -1 when it does not.
    auto offsetOf = [&](qint64 n) -> qint64 {
        if (n <= 0 || n >= objects) return -1;
        const QByteArray e = read(entries + n * 20, 20);
        if (e.size() != 20 || e.mid(10) != " 00000 n \n") return -1;
        bool ok = false;
        const qint64 at = e.left(10).toLongLong(&ok);
        return ok && at < xref ? at : -1;
    };

    static const QRegularExpression fontHead(QStringLiteral(
        "^(\\d+) 0 obj\\n<< /Type /Font\\n/Subtype /Type0\\n/BaseFont /([^\\s/<>\\[\\]()]+)\\n[^>]*/ToUnicode (\\d+) 0 R\\s*>>"));
    static const QRegularExpression streamHead(QStringLiteral("^(\\d+) 0 obj\\n<< /Length (\\d+) >>\\nstream\\n"));
    const QByteArray streamEnd = "\nendstream\nendobj\n";
    std::map<qint64, QByteArray> maps;  // the new map of each ToUnicode object
    for (const FileStream::FontHead& font : stream.fonts()) {
        if (offsetOf(font.object) != font.at) continue;
        const QRegularExpressionMatch f = fontHead.match(QString::fromLatin1(read(font.at, 512)));
        if (!f.hasMatch() || f.captured(1).toLongLong() != font.object) continue;
        const qint64 object = f.captured(3).toLongLong();
        const qint64 at = offsetOf(object);
        if (at < 0 || maps.count(object)) continue;
        const QRegularExpressionMatch s = streamHead.match(QString::fromLatin1(read(at, 64)));
        if (!s.hasMatch() || s.captured(1).toLongLong() != object) continue;
        const qint64 data = at + s.capturedLength(0), length = s.captured(2).toLongLong();
        if (length > (16 << 20) || data + length + streamEnd.size() > xref) continue;
        if (read(data + length, streamEnd.size()) != streamEnd) continue;
        QByteArray map = layer->correctedMap(f.captured(2).toLatin1(), read(data, length));
        if (!map.isEmpty()) maps.emplace(object, std::move(map));
    }
    if (readError) return giveUp();
    if (maps.empty()) return;

    QByteArray update;
    std::vector<std::pair<qint64, qint64>> placed;  // object, offset
    for (const auto& [object, map] : maps) {
        placed.emplace_back(object, end + update.size());
        update += QByteArray::number(object) + " 0 obj\n<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n";
        update += map;
        update += streamEnd;
    }
    const qint64 updateXref = end + update.size();
    update += "xref\n";
    for (const auto& [object, at] : placed)
        update += QByteArray::number(object) + " 1\n" + QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n" + trailer + "/Prev " + QByteArray::number(xref) + "\n>>\nstartxref\n" +
              QByteArray::number(updateXref) + "\n%%EOF\n";
    file.write(update.constData(), static_cast<std::size_t>(update.size()));
}

namespace {
PdfWrittenObserver writtenObserver = nullptr;
}  // namespace

PdfFile::PdfFile(const QString& path, const QPageLayout& layout, int resolution, const QString& title)
    : d_(std::make_unique<Impl>(path)) {
    if (!d_->file.open()) return;
    d_->stream.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    d_->writer = std::make_unique<QPdfWriter>(&d_->stream);
    d_->writer->setPageLayout(layout);
    d_->writer->setResolution(resolution);
    d_->writer->setTitle(title);
    d_->layer = std::make_unique<PdfTextLayer>(d_->writer.get());
}

PdfFile::~PdfFile() {
    d_->layer.reset();
    d_->writer.reset();
    d_->file.cancel();
}

bool PdfFile::isOpen() const { return d_->writer != nullptr; }

QPdfWriter& PdfFile::writer() { return *d_->writer; }

bool PdfFile::failed() const { return d_->file.errorNumber() != 0; }

bool PdfFile::commit() {
    if (!d_->writer || !d_->layer) return false;
    d_->writer.reset();  // the painter has ended: the writer wrote all of its file
    if (d_->stream.flushBuffer()) {
        d_->appendCorrectedMaps();
    }
    d_->stream.close();
    d_->layer.reset();
    if (!d_->file.commit()) return false;
    if (writtenObserver) writtenObserver(d_->path);
    return true;
}

void setPdfWrittenObserver(PdfWrittenObserver observer) { writtenObserver = observer; }

QString PdfFile::error() const {
    if (d_->file.errorNumber() == 0) return QString();
    return unwritableFile(d_->path, QString::fromLocal8Bit(d_->file.error().c_str()));
}

QString unwritableFile(const QString& path, const QString& why) {
    return QStringLiteral("无法写入文件 %1: %2").arg(path, why);
}

}  // namespace kesta::print
