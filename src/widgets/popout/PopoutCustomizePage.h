#pragma once

#include "widgets/host/PopoutView.h"

#include <QString>

namespace pelvane {

class CustomizeView;
class CustomizeSection;
template <typename T> class CustomizePicker;

// The popout page titled "Customize": the kind's own settings panel, if it has one, then a "Style"
// picker when the kind has two styles or more. It writes only the item's style; the panel edits the
// other options. Empty for an item that is not a widget.
class PopoutCustomizePage final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int spacing = 12;

    explicit PopoutCustomizePage(WidgetContext context, QWidget* parent = nullptr);

    // The kind's panel; null when the kind has none.
    CustomizeView* panel() const { return m_panel; }
    // The section around the style picker; null for a kind with one style.
    CustomizeSection* styleSection() const { return m_styleSection; }
    CustomizePicker<QString>* stylePicker() const { return m_stylePicker; }

protected:
    void contextChanged() override;

private:
    void chooseStyle(const QString& id);

    CustomizeView* m_panel = nullptr;
    CustomizeSection* m_styleSection = nullptr;
    CustomizePicker<QString>* m_stylePicker = nullptr;
};

} // namespace pelvane
