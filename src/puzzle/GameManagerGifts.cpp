// Gifts on the dish rim, collected by a tile that lands next to them.
#include "puzzle/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Animator.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManagerShared.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/SoundManager.h"

using namespace gamemanager_detail;

// Takes a gift off the dish and counts it for the player, in one of two ways. catchGift removes it
// from SettedGifts at once, adds it to GettedGiftByUser, the list StoreWin pays coins for, and
// moves it to a free slot. HideGift leaves it in place for a second and then retires it to
// UnSettedGifts. Both raise GettedGiftByUserCount and play the same sound.
void GameManager::catchGift(engine::RectTransform* item) {
    engine::GameObject* gift = item->gameObject();
    if (auto* animator = gift->GetComponent<engine::Animator>()) animator->SetTrigger("Getted");
    EraseOne(dishScript->SettedGifts, gift);
    item->SetLocalRotation(0);
    GettedGiftByUser.push_back(item);
    GettedGiftByUserCount += 1;
    // activeGift is the index of the next free slot: with three slots, gifts 0 to 2 move there,
    // and a fourth is still listed and counted but gets no slot.
    if (activeGift < static_cast<int>(GettedGiftPosition.size())) {
        engine::RectTransform* slot = GettedGiftPosition[static_cast<size_t>(activeGift)];
        ++activeGift;
        slot->gameObject()->SetActive(true);
        gift->SetParent(slot->gameObject(), true);
        MyAnimationClass::Run(MyAnimationClass::MoveRectTransform(item, {0, 0}, 0.4f), this);
        MyAnimationClass::Run(MyAnimationClass::ChangeSizeRectTransform(item, slot->size(), 0.4f), this);
    }
    SoundManager::playSound(MyAudio::SoundName::GiftEffect, 1.f);
}

void GameManager::HideGift(engine::RectTransform* item) {
    engine::GameObject* gift = item->gameObject();
    gift->SetAsLastSibling();
    if (auto* animator = gift->GetComponent<engine::Animator>()) animator->SetTrigger("catch");
    // The gift may be destroyed during the wait, so the delayed step holds a reference it can
    // test, not the bare pointer.
    engine::ObjectRef<engine::GameObject> ref(gift);
    MyAnimationClass::Run(MyAnimationClass::DelayAction(1.f,
                                                        [this, ref] {
                                                            if (!ref.usable()) return;
                                                            engine::GameObject* g = ref.get();
                                                            EraseOne(dishScript->SettedGifts, g);
                                                            dishScript->UnSettedGifts.push_back(g);
                                                            g->SetActive(false);
                                                        }),
                          this);
    GettedGiftByUserCount += 1;
    SoundManager::playSound(MyAudio::SoundName::GiftEffect, 1.f);
}
