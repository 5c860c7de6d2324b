#pragma once

#include "core/weather/TemperatureUnit.h"
#include "core/weather/WeatherForecast.h"
#include "core/weather/WeatherLocation.h"
#include "widgets/host/TappableWidget.h"
#include "widgets/weather/WeatherAttachment.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPointer>

#include <optional>

namespace pelvane {

class ElidedLabel;
class GlyphStack;
class SymbolView;
class WeatherService;
class WidgetCard;
class WidgetReadout;

// The weather of the item's place: the temperature with the condition's symbol ("current", and any
// style it does not know), with the condition's name under it ("conditions"), or with the next three
// days ("forecast"), over a sky tinted by the weather. Until a forecast comes it shows a cloud, "--°"
// and the place; after a failed first fetch "No data". A click opens or closes its popout.
//
// While it is in the bar it holds its place attached to the weather service, and asks the service
// nothing when the Dock merely fades out and back. A change of place is taken on the next turn, so
// the several writes of one change fetch once, for the final place.
class WeatherWidget final : public TappableWidget {
    Q_OBJECT
public:
    static constexpr qreal glyphShare = 0.62;
    static constexpr qreal forecastSpacingShare = 0.12;
    static constexpr qreal bottomForecastSpacingShare = 0.18;
    static constexpr qreal readoutWidthShare = 1.1;
    static constexpr qreal columnSpacingShare = 0.14;
    static constexpr qreal columnLineSpacingShare = 0.03;
    static constexpr qreal columnGlyphShare = 0.22;
    static constexpr qreal rowSpacingShare = 0.04;
    static constexpr qreal rowGapShare = 0.06;
    static constexpr qreal rowGlyphShare = 0.2;
    static constexpr qreal skyCornerShare = 0.24;
    static constexpr qreal skyTopOpacity = 0.25;
    static constexpr qreal skyBottomOpacity = 0.06;
    static constexpr qreal textMinimumScale = 0.7;
    static constexpr int shownDays = 3;

    explicit WeatherWidget(WidgetContext context, QWidget* parent = nullptr);
    WeatherWidget(WidgetContext context, WeatherService* service, QWidget* parent = nullptr);
    ~WeatherWidget() override;

    // The sky's colour for a weather code; only clear skies have a night colour.
    static QColor skyTint(int code, bool isDay);
    // The short weekday name of a forecast day in `locale` ("Mon", "Mo."); empty for an unreadable date.
    static QString weekdayName(const WeatherForecast::Day& day, const QLocale& locale = QLocale());

    // The place the item names now.
    WeatherLocation location() const;
    // The place held attached to the service, if any.
    const std::optional<WeatherLocation>& attached() const { return m_attachment.attached(); }
    // What is shown: the readout, the symbol (none in the forecast style) and the day texts.
    WidgetReadout* readout() const { return m_readout; }
    SymbolView* symbol() const { return m_symbol; }
    const QList<ElidedLabel*>& dayNames() const { return m_dayNames; }
    const QList<ElidedLabel*>& dayHighs() const { return m_dayHighs; }
    const QList<SymbolView*>& daySymbols() const { return m_daySymbols; }
    // The sky drawn behind the card; none without a forecast.
    std::optional<QColor> sky() const { return m_sky; }

protected:
    void click() override;
    void contextChanged() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void refresh();
    std::optional<WeatherForecast> forecast() const;
    bool showsForecastStyle() const;

    QPointer<WeatherService> m_service;
    WidgetCard* m_card;
    QWidget* m_content = nullptr;
    WidgetReadout* m_readout = nullptr;
    SymbolView* m_symbol = nullptr;
    QList<ElidedLabel*> m_dayNames;
    QList<ElidedLabel*> m_dayHighs;
    QList<SymbolView*> m_daySymbols;
    // What the built content was made for: the layout changes only when one of these does.
    struct Shape {
        bool hasForecast = false;
        bool forecastStyle = false;
        DockEdge edge = DockEdge::bottom;
        int days = 0;
        double reference = 0;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    std::optional<Shape> m_shape;
    std::optional<QColor> m_sky;
    WeatherAttachment m_attachment;
};

} // namespace pelvane
