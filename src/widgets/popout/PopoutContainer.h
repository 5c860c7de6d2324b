#pragma once

#include <QWidget>

class QVBoxLayout;

namespace pelvane {

class DockBackdrop;
class PopoutTopBar;

// The frame of every popout and every page pushed onto one: a glass card of a fixed width (320
// throughout), 14 inside its edge, exactly as tall as what it holds. Inside a popout (a page stack
// in the view's environment) the popout's top bar is its first row, raised 4 into the padding.
// The surroundings are read when the container is placed, polished or shown.
class PopoutContainer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int standardWidth = 320;
    static constexpr int padding = 14;
    static constexpr int spacing = 12;
    static constexpr int topBarRaise = 4;

    // The container takes ownership of `content`.
    PopoutContainer(int width, QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // The top bar; null outside a popout.
    PopoutTopBar* topBar() const { return m_topBar; }
    DockBackdrop* backdrop() const { return m_backdrop; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTopBar();

    DockBackdrop* m_backdrop;
    QVBoxLayout* m_rows;
    QWidget* m_content;
    PopoutTopBar* m_topBar = nullptr;
};

} // namespace pelvane
