#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace pelvane {

// The "cities" world clock's cities: side by side on a bottom Dock, sharing the width equally,
// stacked on a side Dock, sharing the height; each a time over its city label (secondary colour,
// caption font). On a bottom Dock the times are in the title font, or in the smaller headline font
// once there are four; on side Docks always in the headline font. A text too wide shrinks to 70 %
// of its size and is then cut short.
class WorldClockCities final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal bottomSpacingShare = 0.14;
    static constexpr qreal bottomLineSpacingShare = 0.04;
    static constexpr qreal sideSpacingShare = 0.06;

    struct City {
        QString time;
        QString label;

        friend bool operator==(const City&, const City&) = default;
    };

    explicit WorldClockCities(WidgetContext context, QWidget* parent = nullptr);

    void setContext(WidgetContext context);
    const QList<City>& cities() const { return m_cities; }
    void setCities(QList<City> cities);

    // The font the times are set in for this many cities.
    QFont timeFont() const;

    // The lines as drawn at the current size, city by city, each cut short where it did not fit.
    QStringList drawnLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        QFont font;
        QColor color;
        QRectF rect;
    };
    QList<Line> lines() const;
    WidgetContext m_context;
    QList<City> m_cities;
};

} // namespace pelvane
