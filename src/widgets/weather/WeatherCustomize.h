#pragma once

#include "widgets/host/CustomizeView.h"

#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace pelvane {

class ActivityIndicator;
class CustomizeSection;
class CustomizeToggle;
class PlaceSearch;
class PopoutListButton;
class PopoutSegmentsBase;
class WeatherService;
struct GeocodingPlace;

// The weather widget's panel on its customize page. "Location": a city search (Return picks the first
// result), up to five results to pick from, "Use Current Location", and the place shown now under
// the box. "Units": Celsius or Fahrenheit, always written. The text typed, the results and the
// field's focus stay while the page takes each new context; leaving the page drops them and any
// answer still on its way.
class WeatherCustomize final : public CustomizeView {
    Q_OBJECT
public:
    static constexpr int searchSpacing = 6;
    static constexpr qreal searchGlyphSize = 13;
    static constexpr int spinnerSide = 12;
    static constexpr int shownResults = 5;
    static constexpr int unitWidth = 96;

    // A context without a model (a picture) shows the item's settings and searches nothing.
    explicit WeatherCustomize(WidgetContext context, QWidget* parent = nullptr);
    WeatherCustomize(WidgetContext context, WeatherService* service, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    // Shown while any search request is out.
    ActivityIndicator* spinner() const { return m_spinner; }
    // The result rows; those past the results are hidden.
    const QList<PopoutListButton*>& resultRows() const { return m_rows; }
    CustomizeToggle* followToggle() const { return m_follow; }
    PopoutSegmentsBase* unitSegments() const { return m_unit; }
    CustomizeSection* locationSection() const { return m_location; }
    QLabel* footerLabel() const;
    // None without a model.
    PlaceSearch* search() const { return m_search; }

protected:
    void contextChanged() override;

private:
    // The item's context as the model holds it now: a write reaches this page a moment later.
    WidgetContext live() const;
    void pick(const GeocodingPlace& place);
    void pickRow(qsizetype index);
    void showResults();
    void refresh();

    PlaceSearch* m_search = nullptr;
    QLineEdit* m_field;
    ActivityIndicator* m_spinner;
    QList<PopoutListButton*> m_rows;
    CustomizeToggle* m_follow;
    PopoutSegmentsBase* m_unit;
    CustomizeSection* m_location;
};

} // namespace pelvane
