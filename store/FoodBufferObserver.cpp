/*
 * Builds a shared FoodBufferObserver from an observer and three handlers, using only the setters,
 * so the observer is held weakly.
 */
#include "store/FoodBufferObserver.h"

namespace vimo {

// Any of the three blocks may be empty; the holder stores whatever it is given.
std::shared_ptr<FoodBufferObserver> FoodBufferObserver::initWithObserver(const std::shared_ptr<void>& observer,
                                                                          Block andChangeBlock, Block andSaveBlock,
                                                                          Block andClearBlock) {
    auto holder = std::make_shared<FoodBufferObserver>();
    holder->setBufferObserver(observer);
    holder->setBufferChangeHandler(std::move(andChangeBlock));
    holder->setBufferSavedHandler(std::move(andSaveBlock));
    holder->setBufferClearedHandler(std::move(andClearBlock));
    return holder;
}

}  // namespace vimo
