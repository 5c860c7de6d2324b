#pragma once

#include "widgets/host/PopoutView.h"
#include "widgets/hydration/HydrationState.h"
#include "widgets/popout/PopoutBarChart.h"

#include <QColor>
#include <QList>
#include <QString>

class QToolButton;

namespace pelvane {

class ElidedLabel;
class PopoutButton;
class PopoutFooter;
class RoundIconButton;

// The hydration popout: today's count with the goal and the volumes, the status, undo and add
// buttons; the last seven days as columns against the goal, today's live; and a footer with the
// daily goal's menu and "Reset Today". It redraws whenever the item's settings change.
class HydrationPopout final : public PopoutView {
    Q_OBJECT
public:
    static inline const QColor water {47, 140, 240};
    static constexpr qreal countSize = 28;
    static constexpr qreal buttonDiameter = 28;
    static constexpr qreal chartHeight = 90;
    static constexpr qreal phraseMinimumScale = 0.8;
    static constexpr int rowSpacing = 6;
    static constexpr int columnSpacing = 1;
    static constexpr int menuPadding = 8;
    static constexpr int chartDays = 7;

    explicit HydrationPopout(WidgetContext context, QWidget* parent = nullptr);

    // "Goal reached", "Time to drink" or "5 more to go".
    static QString status(const HydrationState& state);
    // "of 8 glasses · 750 ml of 2 L".
    static QString phrase(const HydrationState& state);
    // The last seven days of the item's history at `now`, today's from the state.
    static QList<PopoutBarChart::Bar> bars(
        const WidgetContext& context, const HydrationState& state, const QDateTime& now);

    ElidedLabel* countLabel() const { return m_count; }
    ElidedLabel* phraseLabel() const { return m_phrase; }
    ElidedLabel* statusLabel() const { return m_status; }
    RoundIconButton* undoButton() const { return m_undo; }
    RoundIconButton* addButton() const { return m_add; }
    PopoutBarChart* chart() const { return m_chart; }
    QToolButton* goalMenu() const { return m_goal; }
    PopoutButton* resetButton() const { return m_reset; }

protected:
    void contextChanged() override;

private:
    QDateTime now() const;
    void store(qint64 (*count)(const HydrationState&));
    void refresh();

    ElidedLabel* m_count;
    ElidedLabel* m_phrase;
    ElidedLabel* m_status;
    RoundIconButton* m_undo;
    RoundIconButton* m_add;
    PopoutBarChart* m_chart;
    QToolButton* m_goal;
    PopoutButton* m_reset;
    PopoutFooter* m_footer;
};

} // namespace pelvane
