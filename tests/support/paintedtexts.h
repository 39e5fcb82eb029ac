#pragma once
// The texts a laid-out report page paints on a device of a given resolution, as the preview
// paints it at its zoom or a printer at its resolution, each with the span its glyphs take on the
// device, in millimetres of the page: for checks that a text stays in the box it was laid out in.
// Header only: the test programs that use it link the report layer.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>
#include <QTextItem>
#include <QTransform>

#include <vector>

#include "platform/report/reportpainter.h"

struct PaintedText {
    QString text;
    double left = 0;      // where the first glyph begins, mm
    double right = 0;     // where the last glyph's advance ends, mm
    double baseline = 0;  // mm
};

class PaintedTextDevice : public QPaintDevice {
public:
    PaintedTextDevice(QSizeF paperMm, int dpi) : engine_(this), paperMm_(paperMm), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
    const std::vector<PaintedText>& Texts() const { return texts_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return int(paperMm_.width() * dpi_ / 25.4);
        case PdmHeight:
            return int(paperMm_.height() * dpi_ / 25.4);
        case PdmWidthMM:
            return int(paperMm_.width());
        case PdmHeightMM:
            return int(paperMm_.height());
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaintedTextDevice* device) : device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& changed) override
        {
            if (changed.state() & DirtyTransform)
                transform_ = changed.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const double mm = 25.4 / device_->dpi_;
            const QPointF from = transform_.map(p);
            const QPointF to = transform_.map(QPointF(p.x() + item.width(), p.y()));
            device_->texts_.push_back({item.text(), from.x() * mm, to.x() * mm, from.y() * mm});
        }
        Type type() const override { return User; }

    private:
        PaintedTextDevice* device_;
        QTransform transform_;
    };

    Engine engine_;
    QSizeF paperMm_;
    int dpi_;
    std::vector<PaintedText> texts_;
};

// The texts of the page as PaintReportPage paints them at the resolution.
inline std::vector<PaintedText> PaintedTexts(const TPreparedReport& report, int pageIndex, int dpi)
{
    PaintedTextDevice device(report.paperSize(), dpi);
    {
        QPainter painter(&device);
        PaintReportPage(painter, report.pages[size_t(pageIndex)]);
    }
    return device.Texts();
}
