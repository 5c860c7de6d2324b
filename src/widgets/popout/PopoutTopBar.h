#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace pelvane {

class ElidedLabel;
class PopoutBackButton;
class PopoutIconButton;
class PopoutNavigation;

// The 22 high bar at the top of every popout page. At the root: the popout's title, "Customize"
// when the widget can be customized, and "Close". On a pushed page: "Back", the page's title in
// the middle, and "Close". "Close" closes the whole popout through `dismissPopout`, from any page.
class PopoutTopBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 22;
    static constexpr int spacing = 4;
    static constexpr int minimumGap = 8;
    // The page title stays this far from both ends, so it stays centred clear of the buttons.
    static constexpr int pageTitleMargin = 70;

    explicit PopoutTopBar(PopoutNavigation& navigation, QWidget* parent = nullptr);

    PopoutNavigation* navigation() const { return m_navigation; }
    ElidedLabel* rootTitle() const { return m_rootTitle; }
    ElidedLabel* pageTitle() const { return m_pageTitle; }
    PopoutBackButton* backButton() const { return m_back; }
    PopoutIconButton* customizeButton() const { return m_customize; }
    PopoutIconButton* closeButton() const { return m_close; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void pushCustomizePage();
    void dismiss();

    QPointer<PopoutNavigation> m_navigation;
    ElidedLabel* m_pageTitle;
    ElidedLabel* m_rootTitle;
    PopoutBackButton* m_back;
    PopoutIconButton* m_customize;
    PopoutIconButton* m_close;
};

} // namespace pelvane
