#pragma once

#include "widgets/kit/Spring.h"

#include <QPointer>
#include <QWidget>

namespace pelvane {

class SpringValue;

// Holds one view as wide as itself and swaps it for another along a spring: the old view fades out
// as the new one fades in, while the holder's height glides from the old view's to the new one's.
// Unanimated, the swap happens at once. Nothing runs once a swap is over.
class SpringCrossFade final : public QWidget {
    Q_OBJECT
public:
    explicit SpringCrossFade(Spring spring, QWidget* parent = nullptr);

    QWidget* current() const { return m_current; }
    // Takes `view` over; the one before goes away once it has faded out.
    void setCurrent(QWidget* view, bool animated);
    bool isAnimating() const;
    // Ends a running swap: the old view goes, the new one stands fully drawn.
    void finish();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int currentHeight() const;
    void step();
    void place();

    SpringValue* m_progress;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_leaving;
    int m_fromHeight = 0;
};

} // namespace pelvane
