#pragma once

#include "core/widgets/WidgetKind.h"
#include "platform/NextTurn.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace pelvane {

class DockModel;
class PopoutNavigation;
class PopoutView;
class SpringValue;

// The content of the open popout. It finds its widget item in the active Dock at every change of
// the model and shows the top page of the navigation in a standard container, or, at the root, the
// kind's own popout; views are made once per page and handed each new context. When the item has
// gone from the active Dock (removed, or another Dock chosen) it closes the popout on the next turn
// of the event loop. Everything inside reads the navigation and the dismiss action from here.
//
// A push or a pop cross-fades the pages along the navigation's page spring: the page that leaves
// fades out from a picture of it taken as it left, the new one fades in, live, beneath it.
class PopoutRoot final : public QWidget {
    Q_OBJECT
public:
    PopoutRoot(QUuid itemID, DockModel& model, PopoutNavigation& navigation, std::function<void()> close,
        QWidget* parent = nullptr);

    // The view shown now: the kind's popout or the top page; null while closing.
    PopoutView* view() const { return m_view; }

    // The cross-fade between two pages: 0 as a page comes, 1 once it is in.
    const SpringValue& pageFade() const { return *m_fade; }

    // Called on a later turn whenever the size of what is shown may have changed.
    void setOnSizeChange(std::function<void()> onSizeChange) { m_onSizeChange = std::move(onSizeChange); }

protected:
    bool event(QEvent* event) override;

private:
    void refresh();
    void replace(QWidget* shown, PopoutView* view);
    void fadeTo(double progress);

    QUuid m_itemID;
    DockModel& m_model;
    QPointer<PopoutNavigation> m_navigation;
    std::function<void()> m_close;
    std::function<void()> m_onSizeChange;
    QVBoxLayout* m_layout;
    QWidget* m_shown = nullptr;
    PopoutView* m_view = nullptr;
    SpringValue* m_fade;
    // The page that left, drawn over the new one while the fade lasts.
    QWidget* m_leaving;
    // Whether the fade of the last change of page still draws.
    bool m_fading = false;
    // The page shown; none at the root.
    std::optional<QUuid> m_pageID;
    NextTurn m_closeSoon;
    NextTurn m_sizeChanged;
};

} // namespace pelvane
