/*
 * Collects the texts a widget paints, with their rectangles, by rendering it to a device that
 * produces no picture. QPainter gets the recording engine from the device, and the engine drops
 * every drawing except text items, which it appends to its list. PaintedTexts returns that list in
 * painting order.
 */
#include "PaintedTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

namespace morvallin::test
{
namespace
{

// Draws nothing; keeps each text item with the rectangle its font gives it.
class TextRecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature makes QPainter hand over its operations instead of emulating them, so
    // positions can arrive untransformed.
    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is stored here, because drawTextItem asks the painter for its current transform.
    void updateState(const QPaintEngineState&) override { }
    // Only the texts count: every other drawing is dropped.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
    void drawRects(const QRectF*, int) override { }
    void drawRects(const QRect*, int) override { }
    void drawLines(const QLineF*, int) override { }
    void drawLines(const QLine*, int) override { }
    void drawEllipse(const QRectF&) override { }
    void drawEllipse(const QRect&) override { }
    void drawPoints(const QPointF*, int) override { }
    void drawPoints(const QPoint*, int) override { }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The point is the left end of the baseline, so the ascent is subtracted to get the top: a
        // baseline at 40 with an ascent of 12 gives 28. Only this origin is transformed; width and
        // height stay as the font gives them.
        const QFontMetrics metrics(item.font());
        const QPointF origin = painter()->transform().map(p);
        texts.append({item.text(),
            QRect(qRound(origin.x()), qRound(origin.y()) - metrics.ascent(), qRound(item.width()),
                metrics.height())});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<TPaintedText> texts;
};

class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(const QSize& size)
        : size_(size)
    {
    }

    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // A fixed resolution keeps font sizes independent of the screen: 12 points are 16
            // pixels.
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return 0;
        }
    }

    // Mutable because the const paintEngine() must return a non-const pointer to it.
    mutable TextRecordingEngine engine;

private:
    QSize size_;
};

} // namespace

QList<TPaintedText> PaintedTexts(QWidget& widget)
{
    TextRecordingDevice device(widget.size());
    // DrawChildren alone includes child widgets but leaves out the window background.
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    // The list is returned by value, as the engine dies with the local device.
    return device.engine.texts;
}

} // namespace morvallin::test
