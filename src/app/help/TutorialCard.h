#pragma once

#include "core/help/Tutorial.h"

#include <QWidget>

namespace pelvane {

// One how-to of the Help tab: its symbol and title over its numbered steps, on a faint rounded
// card that fills its grid cell.
class TutorialCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 14;
    static constexpr qreal cornerRadius = 12;

    explicit TutorialCard(Tutorial tutorial, QWidget* parent = nullptr);

    const Tutorial& tutorial() const { return m_tutorial; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tutorial m_tutorial;
};

} // namespace pelvane
