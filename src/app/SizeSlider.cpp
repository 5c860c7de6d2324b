#include "app/SizeSlider.h"

#include "core/Texts.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <limits>

namespace pelvane {

namespace {

constexpr qreal valueSize = 12;
// The slider's positions stay well inside an int: a size beyond this many points (only an edited
// file holds one) is shown at the end of the slider.
constexpr double largestShownPoints = 1e7;

int toPosition(double points)
{
    const double clamped = std::clamp(points, -largestShownPoints, largestShownPoints);
    return int(std::lround(clamped * SizeSlider::stepsPerPoint));
}

} // namespace

SizeSlider::SizeSlider(Binding<double> value, QWidget* parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_slider(new QSlider(Qt::Horizontal))
    , m_valueLabel(new QLabel)
{
    m_valueLabel->setTextFormat(Qt::PlainText);
    m_valueLabel->setFont(SystemFont::monospacedDigits(SystemFont::ofSize(valueSize, QFont::Normal, this)));
    m_valueLabel->setFixedWidth(valueWidth);
    m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    followAppearance(m_valueLabel, QPalette::WindowText, &SystemColors::secondaryLabel);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setSingleStep(stepsPerPoint);
    m_slider->setPageStep(4 * stepsPerPoint);
    // Every size slider is as wide as the others, so that sliders in rows with labels of different
    // lengths start and end at the same x.
    m_slider->setFixedWidth(sliderWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Read out in points, not in the slider's steps.
    Accessibility::setValueScale(m_slider, stepsPerPoint);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider, 1);
    layout->addWidget(m_valueLabel);

    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        const double size = rounded(double(position) / stepsPerPoint);
        if (size != m_value.get())
            m_value.set(size);
    });
}

SizeSlider::Range SizeSlider::normalized(double lower, double upper)
{
    const bool lowerOK = std::isfinite(lower);
    const bool upperOK = std::isfinite(upper);
    if (!lowerOK && !upperOK)
        return {0, 0};
    if (!lowerOK)
        lower = upper;
    if (!upperOK)
        upper = lower;
    return {std::min(lower, upper), upper};
}

double SizeSlider::rounded(double value)
{
    return std::round(value);
}

qint64 SizeSlider::wholePoints(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double beyond the range.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

QString SizeSlider::valueText(double value)
{
    return Text::localized("%lld pt", {QString::number(wholePoints(value))});
}

int SizeSlider::position(double value) const
{
    return toPosition(value);
}

void SizeSlider::refresh(double lower, double upper)
{
    m_range = normalized(lower, upper);
    const double value = m_value.get();
    const QSignalBlocker blocker(m_slider);
    m_slider->setRange(toPosition(m_range.lower), toPosition(m_range.upper));
    // Shown within the range; what is stored stays as it is.
    m_slider->setValue(position(std::isnan(value) ? m_range.lower : value));
    m_valueLabel->setText(valueText(value));
}

} // namespace pelvane
