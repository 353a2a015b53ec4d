/*
 * Moves a strip of pages under the content transform, whose x is the negative of the shown page's
 * x. Wheel steps, page calls and finished drags all end in GoToScreen, which clamps the index,
 * sets up a slide and reports the new page at once; Update then plays the slide. A new drag
 * cancels a running slide.
 */
#include "engine/ui/PageScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace engine {

void PageScroller::Awake() {
    if (!content && gameObject()->childCount() > 0) content = gameObject()->GetChild(0)->transform();
}

void PageScroller::place(GameObject* page, int index) {
    // With a width of 1080, page 2 sits at x = 2160 and the content moves to -2160 to show it;
    // right to left, both signs flip.
    page->rect().SetAnchoredPosition({direction() * static_cast<float>(index) * pageWidth, 0});
}

void PageScroller::AddPage(GameObject* page) {
    if (!content || !page) return;
    page->SetParent(content->gameObject());
    place(page, static_cast<int>(pages_.size()));
    pages_.push_back(page);
}

std::vector<GameObject*> PageScroller::RemoveAllPages() {
    std::vector<GameObject*> out = std::move(pages_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    pages_.clear();
    current_ = 0;
    dragging_ = snapping_ = false;
    if (content) content->SetAnchoredPosition({0, content->anchoredPosition().y});
    return out;
}

void PageScroller::SetStartingPage(int index) {
    // The inner max keeps the upper bound at 0 with no pages; std::clamp needs low <= high.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    snapping_ = false;
    if (content) content->SetAnchoredPosition({targetX(index), content->anchoredPosition().y});
    setCurrent(index);
}

void PageScroller::setCurrent(int index) {
    if (index == current_) return;
    current_ = index;
    onPageChange.Invoke(index);
}

void PageScroller::GoToScreen(int index) {
    if (!content || pages_.empty()) return;
    index = std::clamp(index, 0, pageCount() - 1);
    // Starts from wherever the content is now, so a call during a slide or after a drag doesn't
    // make it jump.
    snapFrom_ = content->anchoredPosition().x;
    snapTo_ = targetX(index);
    snapTime_ = 0;
    snapping_ = std::fabs(snapTo_ - snapFrom_) > 0.01f;
    if (!snapping_) content->SetAnchoredPosition({snapTo_, content->anchoredPosition().y});
    setCurrent(index);
}

void PageScroller::Update() {
    if (!snapping_ || !content) return;
    snapTime_ += Time::unscaledDeltaTime();
    // A snapSeconds of 0 or less finishes on the first update and avoids dividing by zero.
    const float p = snapSeconds > 0 ? std::min(1.f, snapTime_ / snapSeconds) : 1.f;
    const float eased = 1.f - (1.f - p) * (1.f - p);  // ease out
    content->SetAnchoredPosition({snapFrom_ + (snapTo_ - snapFrom_) * eased, content->anchoredPosition().y});
    if (p >= 1.f) snapping_ = false;
}

void PageScroller::OnBeginDrag(const PointerEventData& e) {
    if (!content || pages_.empty()) return;
    dragging_ = true;
    snapping_ = false;
    dragStartX_ = content->anchoredPosition().x;
    pressX_ = e.pressPosition.x;
}

void PageScroller::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    float x = dragStartX_ + (e.position.x - pressX_);
    // Past the first and the last page the content follows at a third of the finger.
    const float minX = std::min(0.f, targetX(pageCount() - 1)), maxX = std::max(0.f, targetX(pageCount() - 1));
    // With three pages of 1080 left to right, the range is -2160..0, so a drag to x = 300 shows
    // the content at 100.
    if (x > maxX) x = maxX + (x - maxX) / 3.f;
    if (x < minX) x = minX + (x - minX) / 3.f;
    content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

void PageScroller::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    // Along the pages' order: the finger moving against it brings the next page.
    const float moved = (e.position.x - pressX_) * direction();
    int target = current_;
    // At the defaults the limit is 194.4 units: a move of -200 goes to the next page, while -150
    // slides back to the current one. However long the drag, it turns one page at most.
    if (moved < -turnFraction * pageWidth) target = current_ + 1;
    if (moved > turnFraction * pageWidth) target = current_ - 1;
    GoToScreen(target);
}

void PageScroller::OnScroll(const PointerEventData& e) {
    if (dragging_) return;
    // The larger axis decides, and a tie counts as vertical. Scrolling down (delta.y = -1) gives
    // step 1, the next page.
    const float step = std::fabs(e.delta.x) > std::fabs(e.delta.y) ? e.delta.x * direction() : -e.delta.y;
    if (step > 0) NextScreen();
    if (step < 0) PreviousScreen();
}

}  // namespace engine
