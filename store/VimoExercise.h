#pragma once

#include "store/VimoEntity.h"

namespace vimo {

class VimoDay;
class VimoExercise;

// How long and how much of an exercise was done.
class VimoExerciseSession : public VimoEntity {
public:
    static constexpr const char* kEntityName = "VimoExerciseSession";

    // 1: the speed's distance was entered in miles.
    OptionalNumber choosenSubUnitEnum() { return number("choosenSubUnitEnum"); }
    void setChoosenSubUnitEnum(const OptionalNumber& v) { put(v, "choosenSubUnitEnum"); }
    OptionalNumber customKcalValue() { return number("customKcalValue"); }
    void setCustomKcalValue(const OptionalNumber& v) { put(v, "customKcalValue"); }
    // Duration in minutes.
    OptionalNumber time() { return number("time"); }
    void setTime(const OptionalNumber& v) { put(v, "time"); }
    OptionalNumber unitValue() { return number("unitValue"); }
    void setUnitValue(const OptionalNumber& v) { put(v, "unitValue"); }

    std::shared_ptr<VimoExercise> exercise();
    void setExercise(const std::shared_ptr<VimoExercise>& exercise);
};

// One exercise of a day.
class VimoExercise : public VimoEntity {
public:
    static constexpr const char* kEntityName = "VimoExercise";

    OptionalNumber coeff() { return number("coeff"); }
    void setCoeff(const OptionalNumber& v) { put(v, "coeff"); }
    OptionalNumber customExercise() { return number("customExercise"); }
    void setCustomExercise(const OptionalNumber& v) { put(v, "customExercise"); }
    OptionalNumber fromFitbit() { return number("fromFitbit"); }
    void setFromFitbit(const OptionalNumber& v) { put(v, "fromFitbit"); }
    OptionalNumber fromHK() { return number("fromHK"); }
    void setFromHK(const OptionalNumber& v) { put(v, "fromHK"); }
    OptionalNumber met() { return number("met"); }
    void setMet(const OptionalNumber& v) { put(v, "met"); }
    OptionalText name() { return text("name"); }
    void setName(const OptionalText& v) { put(v, "name"); }
    // 1: a speed (unitValue per time), 2: an amount, other: by duration alone.
    OptionalNumber unitEnum() { return number("unitEnum"); }
    void setUnitEnum(const OptionalNumber& v) { put(v, "unitEnum"); }
    OptionalText uuid() { return text("uuid"); }
    void setUuid(const OptionalText& v) { put(v, "uuid"); }

    std::shared_ptr<VimoExerciseSession> session();
    void setSession(const std::shared_ptr<VimoExerciseSession>& session);
    std::shared_ptr<VimoDay> vimoDay();
    void setVimoDay(const std::shared_ptr<VimoDay>& day);

    // The energy burned (kcal) given the day's calorie need. Imported and
    // custom exercises, and a missing need, give the session's own value.
    OptionalNumber kcalValueForCaloriesGoal(const OptionalNumber& caloriesGoal);
};

}  // namespace vimo
