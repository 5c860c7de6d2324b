/*
 * Stacks a caption over a content widget without outer margins; the layout makes both children of
 * the section.
 */
#include "widgets/popout/PopoutSection.h"

#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"

#include <QVBoxLayout>

namespace pelvane {

PopoutSection::PopoutSection(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_title(new ElidedLabel(title))
    , m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_title->setFont(PopoutStyle::caption());
    m_title->setColor(&SystemColors::secondaryLabel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_title);
    // Without content the caption stands alone, and content() returns null.
    if (m_content)
        layout->addWidget(m_content);
}

} // namespace pelvane
