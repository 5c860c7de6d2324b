#pragma once

#include "widgets/kit/RoundedClip.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace pelvane {

// A window that holds a view inside a rounded cut, as a widget's place in the bar does, so a test
// can draw the view there the ways the window system asks for: part by part (a figure that
// changed, away from the corners, drawn straight onto the window through the cut) and whole. The
// view stays the caller's: it leaves the window with the host.
class RoundedCutHost {
public:
    explicit RoundedCutHost(QWidget& view, qreal radius = 12)
        : m_frame(new QWidget(&window))
        , m_view(view)
    {
        window.setAttribute(Qt::WA_TranslucentBackground);
        m_frame->setGraphicsEffect(new RoundedClip(radius, m_frame));
        view.setParent(m_frame);
        view.move(0, 0);
        fit();
        window.show();
        m_exposed = QTest::qWaitForWindowExposed(&window);
    }

    // The view goes back to its owner.
    ~RoundedCutHost()
    {
        m_view.hide();
        m_view.setParent(nullptr);
    }
    RoundedCutHost(const RoundedCutHost&) = delete;
    RoundedCutHost& operator=(const RoundedCutHost&) = delete;

    // Follows the view's size.
    void fit()
    {
        m_frame->resize(m_view.size());
        window.resize(m_view.size());
    }

    // Draws every visible part of the view anew on its own, then the whole window.
    void repaintAll()
    {
        QCoreApplication::processEvents();
        for (QWidget* part : m_view.findChildren<QWidget*>()) {
            if (part->isVisible())
                part->repaint();
        }
        m_view.repaint();
        window.repaint();
        QCoreApplication::processEvents();
    }

    // Whether the window came on screen.
    bool isExposed() const { return m_exposed; }

    QWidget window;

private:
    bool m_exposed = false;
    QWidget* m_frame;
    QWidget& m_view;
};

} // namespace pelvane
