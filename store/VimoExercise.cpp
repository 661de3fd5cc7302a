/*
 * Links exercises with their sessions and estimates an exercise's burned energy from the day's
 * calorie need. The need divided by the minutes in a day gives kcal per minute, which is scaled by
 * an amount, a speed or the MET value and then by the session's minutes. Imported and custom
 * exercises skip the estimate and report the session's own figure.
 */
#include "store/VimoExercise.h"

#include "store/VimoDay.h"

namespace vimo {

namespace {
// A daily need divided by this gives kcal per minute.
constexpr float kMinutesPerDay = 1440.0f;
constexpr double kKilometresPerMile = 1.60934;
}  // namespace

std::shared_ptr<VimoExercise> VimoExerciseSession::exercise() { return related<VimoExercise>("exercise"); }
void VimoExerciseSession::setExercise(const std::shared_ptr<VimoExercise>& exercise) {
    setRelatedObject(exercise, "exercise");
}

std::shared_ptr<VimoExerciseSession> VimoExercise::session() { return related<VimoExerciseSession>("session"); }
void VimoExercise::setSession(const std::shared_ptr<VimoExerciseSession>& session) {
    setRelatedObject(session, "session");
}
std::shared_ptr<VimoDay> VimoExercise::vimoDay() { return related<VimoDay>("vimoDay"); }
void VimoExercise::setVimoDay(const std::shared_ptr<VimoDay>& day) { setRelatedObject(day, "vimoDay"); }

OptionalNumber VimoExercise::kcalValueForCaloriesGoal(const OptionalNumber& caloriesGoal) {
    auto session = this->session();
    // Any of the three flags, or an absent need, returns the session's custom value, or absent
    // when there is no session.
    if (flag("customExercise") || flag("fromHK") || flag("fromFitbit") || !caloriesGoal)
        return session ? session->customKcalValue() : std::nullopt;

    // Reads a session field as float; a missing session or value reads as 0.
    auto sessionAmount = [&](OptionalNumber (VimoExerciseSession::*field)()) {
        if (!session) return 0.0f;
        auto value = (session.get()->*field)();
        return value ? value->floatValue() : 0.0f;
    };
    float unitValue = sessionAmount(&VimoExerciseSession::unitValue);
    float minutes = sessionAmount(&VimoExerciseSession::time);
    float coeff = floatOrZero("coeff");
    auto unit = number("unitEnum");
    // An absent unitEnum reads as 0 and so falls through to the MET formula.
    int64_t unitEnum = unit ? unit->integerValue() : 0;

    // Example: unitValue 2, coeff 1.5, need 2000, 30 minutes give 2 × 1.5 × 2000 / 1440 × 30 = 125
    // kcal.
    if (unitEnum == 2)
        return platform::Number(unitValue * coeff * caloriesGoal->floatValue() / kMinutesPerDay * minutes);
    if (unitEnum == 1) {
        // A session without a duration has no speed and burned nothing, as it
        // would under the other units, where the energy scales with the time.
        if (!session || minutes == 0) return platform::Number(0.0f);
        // Per hour: 5 over 30 minutes gives 10. Sub-unit 1 then divides that by 1.60934 in double,
        // giving about 6.214, rounded back to float.
        float speed = unitValue / minutes * 60.0f;
        auto subUnit = session->choosenSubUnitEnum();
        if (subUnit && subUnit->integerValue() == 1)
            speed = static_cast<float>(static_cast<double>(speed) / kKilometresPerMile);
        float scaledSpeed = speed * coeff;
        // Computed in double, with the need widened, and rounded to float once. Example: speed 10,
        // coeff 0.5, need 2000, 30 minutes give 5 × 2000 / 1440 × 30 ≈ 208.33 kcal.
        return platform::Number(static_cast<float>(static_cast<double>(scaledSpeed) *
                                                   caloriesGoal->doubleValue() / 1440.0 *
                                                   static_cast<double>(minutes)));
    }
    // Example: need 2000, met 8, 30 minutes give 2000 × 8 / 1440 × 30 ≈ 333.33 kcal; an absent met
    // gives 0.
    return platform::Number(caloriesGoal->floatValue() * floatOrZero("met") / kMinutesPerDay * minutes);
}

}  // namespace vimo
