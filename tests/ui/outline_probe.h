// A paint device that keeps the texts painted on it with the font of each, and the check that
// every character of them is drawn from an outline (a PDF file or a printer draws nothing for
// a glyph that a font holds as a bitmap only).
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kesta::test {

class TextProbe : public QPaintDevice {
public:
    struct Painted {
        QString text;
        QFont font;
    };
    std::vector<Painted> painted;

    TextProbe() : engine_(std::make_unique<Engine>(*this)) {}
    ~TextProbe() override = default;
    QPaintEngine* paintEngine() const override { return engine_.get(); }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 20000;
        case PdmWidthMM:
        case PdmHeightMM: return 353;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    // Every feature, so that the painter hands each text on as it stands.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextProbe& probe) : QPaintEngine(AllFeatures), probe_(probe) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            probe_.painted.push_back(Painted{item.text(), item.font()});
        }
        Type type() const override { return User; }

    private:
        TextProbe& probe_;
    };
    std::unique_ptr<Engine> engine_;
};

// Whether the character, drawn in the font, comes from an outline: the glyph the text engine
// draws for it (from the font, or from the font it falls back to for a character the font
// lacks) has a path. Characters that draw nothing pass.
inline bool drawnFromAnOutline(const QFont& font, char32_t c) {
    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control) return true;
    static std::map<std::pair<QString, char32_t>, bool> known;
    const auto key = std::make_pair(font.key(), c);
    if (auto it = known.find(key); it != known.end()) return it->second;
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool outline = true;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (run.rawFont().pathForGlyph(glyph).isEmpty()) outline = false;
    known.emplace(key, outline);
    return outline;
}

// The characters painted on the probe that no outline draws, one line each ("℃ of T1(℃) in
// WenQuanYi Micro Hei"); each character and font once.
inline std::vector<std::string> charactersWithoutOutline(const TextProbe& probe) {
    std::vector<std::string> faults;
    std::set<std::pair<QString, char32_t>> told;
    for (const TextProbe::Painted& p : probe.painted)
        for (const char32_t c : p.text.toUcs4())
            if (!drawnFromAnOutline(p.font, c) && told.insert({p.font.family(), c}).second)
                faults.push_back(QString::fromUcs4(&c, 1).toStdString() + " of " + p.text.toStdString() + " in " +
                                 p.font.family().toStdString());
    return faults;
}

// Whether a character was painted on the probe at all.
inline bool paintedAny(const TextProbe& probe, const QString& character) {
    for (const TextProbe::Painted& p : probe.painted)
        if (p.text.contains(character)) return true;
    return false;
}

}  // namespace kesta::test
