#pragma once
// A horizontal scroller of equal-width pages that snaps to a page: the pages are the
// children of `content`, page i at x = i * pageWidth (-i * pageWidth right to left).
// A drag moves the content with the finger; on release it settles on the nearest page,
// or on the neighbour when the drag went past `turnFraction` of a page. The mouse wheel and the page calls move
// one page at a time. onPageChange reports the page (from 0) each time it changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class GameObject;
class RectTransform;

class PageScroller : public Component, public IDragHandler, public IScrollHandler {
public:
    RectTransform* content = nullptr;  // the pages' parent; this object's first child when unset
    float pageWidth = 1080.f;
    float snapSeconds = 0.25f;
    float turnFraction = 0.18f;
    // Pages follow one another leftwards (page 1 on the right), as a right-to-left
    // reader turns them: a drag to the right brings the next page.
    bool rightToLeft = false;
    Event<int> onPageChange;

    // Appends a page (reparented under content and placed).
    void AddPage(GameObject* page);
    // Takes every page out (the caller re-parents them); back to page 0.
    std::vector<GameObject*> RemoveAllPages();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<GameObject*>& pages() const { return pages_; }

    int currentPage() const { return current_; }
    // The page the scroller starts on (no animation, no report when unchanged).
    void SetStartingPage(int index);
    // Slides to the page (clamped); reports the change.
    void GoToScreen(int index);
    void NextScreen() { GoToScreen(current_ + 1); }
    void PreviousScreen() { GoToScreen(current_ - 1); }
    // A drag or a snap is moving the content.
    bool isMoving() const { return dragging_ || snapping_; }

    void Awake() override;
    void Update() override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    void setCurrent(int index);
    float direction() const { return rightToLeft ? -1.f : 1.f; }
    float targetX(int index) const { return -direction() * static_cast<float>(index) * pageWidth; }
    void place(GameObject* page, int index);

    std::vector<GameObject*> pages_;
    int current_ = 0;
    bool dragging_ = false;
    bool snapping_ = false;
    float dragStartX_ = 0, pressX_ = 0;
    float snapFrom_ = 0, snapTo_ = 0, snapTime_ = 0;
};

}  // namespace engine
