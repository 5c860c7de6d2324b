#pragma once

#include <QWidget>

namespace pelvane {

class DockRootView;

// The Dock panel's content: fills the panel and hosts the root view. It never takes the keyboard
// focus, and since the panel never activates the application, the first click on the bar acts at
// once. Its size follows the panel; its content never resizes the panel.
class DockHostingView final : public QWidget {
    Q_OBJECT
public:
    // Takes the root view over.
    explicit DockHostingView(DockRootView* rootView, QWidget* parent = nullptr);

    DockRootView* rootView() const { return m_rootView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DockRootView* m_rootView;
};

} // namespace pelvane
