#pragma once

#include "core/weather/TemperatureUnit.h"
#include "core/weather/WeatherForecast.h"
#include "core/weather/WeatherLocation.h"
#include "widgets/host/PopoutView.h"
#include "widgets/weather/WeatherAttachment.h"

#include <QList>
#include <QPointer>

#include <optional>

class QBoxLayout;

namespace pelvane {

class ElidedLabel;
class PopoutButton;
class PopoutSection;
class SymbolView;
class TemperatureRange;
class WeatherService;

// The weather popout: the place with its current weather and today's high and low, the next twelve
// hours in steps of two, the seven days with each day's range within the week's, and "Change
// Location…" and "Open Weather". Without a forecast it says "Loading…", or "No data" after a failed
// fetch. While open it holds its place attached to the weather service, by the tile's rules, so
// opening it fetches a stale or failed place at once; a place changed while it is open is detached
// and the new one attached.
class WeatherPopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int headerSpacing = 12;
    static constexpr qreal headerGlyphSize = 30;
    static constexpr int headerGlyphWidth = 40;
    static constexpr int headerLineSpacing = 1;
    static constexpr int placeSpacing = 4;
    static constexpr qreal followGlyphSize = 10;
    static constexpr int minimumGap = 8;
    static constexpr int hourLineSpacing = 5;
    static constexpr qreal hourGlyphSize = 16;
    static constexpr int hourGlyphHeight = 20;
    static constexpr qreal precipitationSize = 10;
    static constexpr int shownPrecipitationFrom = 20;
    static constexpr int dayRowSpacing = 6;
    static constexpr int dayColumnSpacing = 8;
    static constexpr int dayLabelWidth = 44;
    static constexpr int dayGlyphWidth = 22;
    // The size of the popout's body font.
    static constexpr qreal dayGlyphSize = 13;
    static constexpr int precipitationWidth = 30;
    static constexpr int temperatureWidth = 34;

    // The texts of one hour's column, top to bottom.
    struct HourColumn {
        ElidedLabel* label;
        SymbolView* glyph;
        ElidedLabel* temperature;
        ElidedLabel* precipitation;
    };
    // The parts of one day's row, leading to trailing.
    struct DayRow {
        ElidedLabel* name;
        SymbolView* glyph;
        ElidedLabel* precipitation;
        ElidedLabel* low;
        TemperatureRange* range;
        ElidedLabel* high;
    };

    explicit WeatherPopout(WidgetContext context, QWidget* parent = nullptr);
    WeatherPopout(WidgetContext context, WeatherService* service, QWidget* parent = nullptr);

    // "Partly Cloudy · H 21° L 12°"; the condition's name alone without days.
    static QString summary(const WeatherForecast& forecast, TemperatureUnit unit);
    // "40%" from 20 up; one blank below that and without a figure, so every line keeps its height.
    static QString precipitation(std::optional<int> percent);
    // The hours shown: those at even places of the list (now, then every second one).
    static QList<WeatherForecast::Hour> shownHours(const WeatherForecast& forecast);

    // The place the item names now, and the one held attached to the service.
    WeatherLocation location() const;
    const std::optional<WeatherLocation>& attached() const { return m_attachment.attached(); }

    SymbolView* glyph() const { return m_glyph; }
    ElidedLabel* placeLabel() const { return m_place; }
    SymbolView* followGlyph() const { return m_follow; }
    ElidedLabel* summaryLabel() const { return m_summary; }
    ElidedLabel* temperatureLabel() const { return m_temperature; }
    PopoutSection* hoursSection() const { return m_hoursSection; }
    PopoutSection* daysSection() const { return m_daysSection; }
    ElidedLabel* placeholder() const { return m_placeholder; }
    const QList<HourColumn>& hourColumns() const { return m_hourColumns; }
    const QList<DayRow>& dayRows() const { return m_dayRows; }
    PopoutButton* changeLocationButton() const { return m_change; }
    PopoutButton* openButton() const { return m_open; }

protected:
    void contextChanged() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void showHours(const WeatherForecast& forecast, TemperatureUnit unit);
    void showDays(const WeatherForecast& forecast, TemperatureUnit unit);

    QPointer<WeatherService> m_service;
    SymbolView* m_glyph;
    ElidedLabel* m_place;
    SymbolView* m_follow;
    ElidedLabel* m_summary;
    ElidedLabel* m_temperature;
    QWidget* m_hours;
    QBoxLayout* m_hourLayout;
    QWidget* m_days;
    QBoxLayout* m_dayLayout;
    PopoutSection* m_hoursSection;
    PopoutSection* m_daysSection;
    ElidedLabel* m_placeholder;
    PopoutButton* m_change;
    PopoutButton* m_open;
    QList<HourColumn> m_hourColumns;
    QList<DayRow> m_dayRows;
    WeatherAttachment m_attachment;
};

} // namespace pelvane
