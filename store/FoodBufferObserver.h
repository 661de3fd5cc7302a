#pragma once

#include <functional>
#include <memory>

namespace vimo {

// Someone who wants to hear about the food buffer, and what to run when it
// changes, is saved or is cleared. The observer is held weakly, so keeping
// this holder does not keep the observer alive. Nothing here runs the blocks.
class FoodBufferObserver {
public:
    using Block = std::function<void()>;

    static std::shared_ptr<FoodBufferObserver> initWithObserver(const std::shared_ptr<void>& observer,
                                                                Block andChangeBlock, Block andSaveBlock,
                                                                Block andClearBlock);

    // None once the observer has gone away.
    std::shared_ptr<void> bufferObserver() const { return bufferObserver_.lock(); }
    void setBufferObserver(const std::shared_ptr<void>& observer) { bufferObserver_ = observer; }

    const Block& bufferChangeHandler() const { return bufferChangeHandler_; }
    void setBufferChangeHandler(Block block) { bufferChangeHandler_ = std::move(block); }
    const Block& bufferSavedHandler() const { return bufferSavedHandler_; }
    void setBufferSavedHandler(Block block) { bufferSavedHandler_ = std::move(block); }
    const Block& bufferClearedHandler() const { return bufferClearedHandler_; }
    void setBufferClearedHandler(Block block) { bufferClearedHandler_ = std::move(block); }

private:
    std::weak_ptr<void> bufferObserver_;
    Block bufferChangeHandler_;
    Block bufferSavedHandler_;
    Block bufferClearedHandler_;
};

}  // namespace vimo
