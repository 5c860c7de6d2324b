#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QWidget>

namespace pelvane {

// A view built from a widget's context. It is made once and handed each new context as the item,
// the icon size or the edge change, so that what it holds (a text being typed, a hover) survives.
class ContextView : public QWidget {
    Q_OBJECT
public:
    const WidgetContext& context() const { return m_context; }
    void setContext(WidgetContext context);

protected:
    ContextView(WidgetContext context, QWidget* parent);
    // Called after every new context, and when the light or dark appearance changes; the view shows
    // it from here.
    virtual void contextChanged() { }

private:
    WidgetContext m_context;
};

} // namespace pelvane
