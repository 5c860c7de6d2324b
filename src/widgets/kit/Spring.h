#pragma once

#include <QVariantAnimation>

namespace pelvane {

// A damped spring of unit mass, described the way designers tune it: `response` is the period in
// seconds of the undamped oscillation, `dampingFraction` is 1 for critical damping, below 1 for a
// spring that overshoots and above 1 for one that creeps. Every spring animation of the program
// goes through this type, so the same two numbers always give the same motion.
struct Spring {
    double response = 0.5;
    double dampingFraction = 0.825;

    // (2π / response)²
    double stiffness() const;
    // 4π · dampingFraction / response
    double damping() const;

    // How far the spring has travelled from 0 towards 1 at `seconds` after release from rest at 0.
    // Exactly 0 at the start; it overshoots 1 when the spring is under-damped.
    double value(double seconds) const;

    // The time after which the spring stays within `tolerance` of 1 for good, capped at 10 s for
    // springs that barely settle.
    double settlingDuration(double tolerance = 0.001) const;

    friend bool operator==(const Spring&, const Spring&) = default;
};

// How a widget's figures and contents move to a change: one spring for every tile and popout.
inline constexpr Spring contentSpring {0.5, 0.85};

// Animates any value Qt can interpolate (numbers, points, rectangles, colours) along a spring. The
// duration is the spring's settling time; the last frame is the end value exactly.
class SpringAnimation final : public QVariantAnimation {
    Q_OBJECT
public:
    explicit SpringAnimation(Spring spring = {}, QObject* parent = nullptr);

    const Spring& spring() const { return m_spring; }
    void setSpring(Spring spring);

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    Spring m_spring;
};

} // namespace pelvane
