#pragma once

#include "widgets/kit/Spring.h"
#include "widgets/kit/ViewEnvironment.h"
#include "widgets/kit/WidgetContext.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>

class QWidget;

namespace pelvane {

class PopoutView;

// The page stack of one open popout. Its root is the widget's own popout; pages pushed on top of it
// (the customize page, a calendar list, a stock's details) show one at a time, the last on top.
// A fresh stack comes with every popout that opens, so each opens at its root.
class PopoutNavigation final : public QObject {
    Q_OBJECT
public:
    // Makes the view of a page. Whoever shows the page calls it once per push and hands the view
    // each new context afterwards, so a page starts afresh on every push and always shows the
    // item's current settings.
    using Content = std::function<PopoutView*(const WidgetContext& context, QWidget* parent)>;

    struct Page {
        // New on every push: two pushes of the same page are two views.
        QUuid id;
        // Already in the user's language.
        QString title;
        Content content;
    };

    // Pages come and go along this spring, and so does the popout's size with them.
    static constexpr Spring pageSpring {0.5, 0.85};

    using QObject::QObject;

    // The root's title: the widget kind's title.
    const QString& title() const { return m_title; }
    void setTitle(QString title);
    // Whether the root offers the customize page.
    bool canCustomize() const { return m_canCustomize; }
    void setCanCustomize(bool canCustomize);
    // Oldest first; empty while the root is on screen.
    const QList<Page>& pages() const { return m_pages; }

    // Puts a page on top. There is no limit to the depth.
    void push(QString title, Content content);
    // Takes the top page off. On an empty stack nothing changes, yet pagesChanged is still sent.
    void pop();

signals:
    void titleChanged();
    void canCustomizeChanged();
    void pagesChanged();

private:
    QString m_title;
    bool m_canCustomize = false;
    QList<Page> m_pages;
};

// The page stack of the popout a view is in; none outside a popout, where nothing may be pushed.
inline const EnvironmentKey<QPointer<PopoutNavigation>> popoutNavigation {};

} // namespace pelvane
