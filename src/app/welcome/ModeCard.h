#pragma once

#include "core/settings/DockMode.h"

#include <QAbstractButton>

namespace pelvane {

// One choice of the welcome window between running beside the system Dock and replacing it: a
// sketch of a screen with this Dock (and, beside it, the system Dock's), the mode's title and what
// it means, on a card outlined in the brand colour while it is the chosen mode. The whole card
// takes the click.
class ModeCard final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int padding = 12;
    static constexpr qreal cornerRadius = 12;
    static constexpr qreal selectedStroke = 2;

    explicit ModeCard(DockMode mode, QWidget* parent = nullptr);

    DockMode mode() const { return m_mode; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // The English detail under the mode's title.
    static const char* detail(DockMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DockMode m_mode;
    bool m_selected = false;
};

} // namespace pelvane
