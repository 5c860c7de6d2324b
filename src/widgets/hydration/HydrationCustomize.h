#pragma once

#include "widgets/host/CustomizeView.h"

#include <QStringList>

namespace pelvane {

class CustomizePickerBase;
struct HydrationState;

// The hydration widget's panel on its customize page: "Glass" (size, units, what the tile shows)
// and "Goal" (daily goal, reminder). Each pick writes one setting; the glass size, the units and
// "Widget Shows" remove their key at their default, the goal and the units are always written.
// The titles of the sizes and goals follow the stored units and glass size.
class HydrationCustomize final : public CustomizeView {
    Q_OBJECT
public:
    // A context without a model (a picture) shows the item's settings and changes nothing.
    explicit HydrationCustomize(WidgetContext context, QWidget* parent = nullptr);

    CustomizePickerBase* glassPicker() const { return m_glass; }
    CustomizePickerBase* unitPicker() const { return m_unit; }
    CustomizePickerBase* showsPicker() const { return m_shows; }
    CustomizePickerBase* goalPicker() const { return m_goal; }
    CustomizePickerBase* reminderPicker() const { return m_reminder; }

    static QStringList glassTitles(const HydrationState& state);
    static QStringList goalTitles(const HydrationState& state);

protected:
    void contextChanged() override;

private:
    // The state of the item's settings as the model holds them now.
    HydrationState state() const;
    void write(std::optional<QString> value, const QString& key);
    void refresh();

    CustomizePickerBase* m_glass;
    CustomizePickerBase* m_unit;
    CustomizePickerBase* m_shows;
    CustomizePickerBase* m_goal;
    CustomizePickerBase* m_reminder;
};

} // namespace pelvane
