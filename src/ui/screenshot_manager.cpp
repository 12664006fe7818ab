#include "ui/screenshot_manager.h"

#include <SDL.h>

#include <algorithm>

#include "board/button_controller.h"
#include "board/game_controller.h"

#include "engine/file_system.h"
#include "engine/group_fader.h"
#include "engine/log.h"
#include "engine/offscreen_camera.h"
#include "engine/png_file.h"
#include "engine/raw_image.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "ui/share_manager.h"

namespace tessellon {

void ScreenshotManager::SetScreen() {
    if (sharing_) {
        engine::Log::Info("a share card is being made; this share is ignored");
        return;
    }
    sharing_ = true;
    if (shareText) shareText->SetMessage(text);
    if (scoreText) scoreText->SetText(std::to_string(GameData::TopScore()));
    ShowInactive(false);
    if (canvas) canvas->SetActive(true);
    StartRoutine(ScreenMainField());
}

// What the game shows, without the hidden objects, at the end of the frame that hid them.
engine::Routine ScreenshotManager::ScreenMainField() {
    co_await engine::EndOfFrame{};
    engine::Picture capture = engine::OffscreenCamera::CaptureScreen();
    mainTexture = engine::Sprite::FromSurface("ScreenCapture", capture.get());
    if (fieldTexture && capture) {
        fieldTexture->SetSprite(mainTexture);
        FitField(*capture);
    }
    StartRoutine(DoScreenShot());
}

namespace {
struct Extent {
    engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    bool empty() const { return low.x > high.x; }
};
// The canvas area the field's slots cover (the canvas's middle is 0, 0).
Extent SlotsExtent(const GameController* board) {
    Extent e;
    if (!board) return e;
    for (int i = 0; i < board->Width(); ++i)
        for (int j = 0; j < board->Height(); ++j) {
            const ButtonController* slot = board->backField().Inside(i, j) ? board->backField()(i, j) : nullptr;
            if (!slot || !slot->gameObject().activeInHierarchy()) continue;
            const engine::SceneObject& o = slot->gameObject();
            const engine::Vec3 at = o.position(), scale = o.lossyScale();
            const engine::Vec2 half{o.rectSize().x * scale.x / 2, o.rectSize().y * scale.y / 2};
            e.low = {std::min(e.low.x, at.x - half.x), std::min(e.low.y, at.y - half.y)};
            e.high = {std::max(e.high.x, at.x + half.x), std::max(e.high.y, at.y + half.y)};
        }
    return e;
}
}  // namespace

// The canvas-sized capture is scaled so that the whole field fits the card's room, its middle on
// the room's; without a field the capture's middle is.
void ScreenshotManager::FitField(const SDL_Surface& capture) {
    const Extent field = SlotsExtent(board);
    float scale = fieldLargest;
    engine::Vec2 middle{0, 0};
    if (!field.empty()) {
        const engine::Vec2 size{field.high.x - field.low.x, field.high.y - field.low.y};
        scale = std::min({fieldLargest, fieldRoom.x / size.x, fieldRoom.y / size.y});
        middle = {(field.low.x + field.high.x) / 2, (field.low.y + field.high.y) / 2};
    }
    engine::SceneObject& picture = fieldTexture->gameObject();
    picture.SetSizeDelta({scale * static_cast<float>(capture.w), scale * static_cast<float>(capture.h)});
    picture.SetAnchoredPosition({fieldCentre.x - scale * middle.x, fieldCentre.y - scale * middle.y});
}

engine::Routine ScreenshotManager::DoScreenShot() {
    co_await engine::EndOfFrame{};
    engine::Picture card = screenshotCam ? screenshotCam->Render() : nullptr;
    if (canvas) canvas->SetActive(false);
    _screenshotPath = engine::FileSystem::DataFolder() + "/" + fileName;
    const bool written = WriteCard(card.get());
    // The file is written whole before WriteCard returns; the wait only covers a folder slow to show it.
    for (int k = 0; written && k < fileWaitFrames && !engine::FileSystem::Exists(_screenshotPath); ++k)
        co_await engine::NextFrame{};
    if (OnScreenshot && card) {
        auto call = std::move(OnScreenshot);
        OnScreenshot = nullptr;
        call(card.get());
    }
    ShowInactive(true);
    sharing_ = false;
    // A card that could not be written is not shared; an older file must not stand in for it.
    ShareManager::ShareImage(written ? _screenshotPath : std::string(), ShareManager::Message(GameData::TopScore()), {});
}

bool ScreenshotManager::WriteCard(SDL_Surface* card) {
    const std::optional<std::string> png = card ? engine::PngFile::Encode(card) : std::nullopt;
    if (!png) {
        engine::Log::Error(std::string("cannot make the share card: ") + SDL_GetError());
        return false;
    }
    if (engine::FileSystem::WriteAtomic(_screenshotPath, *png)) return true;
    engine::Log::Error("the share card could not be written; sharing the text alone");
    return false;
}

void ScreenshotManager::OnStart() {
    for (engine::SceneObject* o : inactive) {
        if (!o) continue;
        // Hidden, a blocker still blocks: a tap meant for a window must not reach the game screen
        // under it. The hidden windows' own buttons do not answer it.
        auto& hider = o->AddComponent<engine::GroupFader>(0.f);
        hider.interactable = false;
        hider.SetEnabled(false);
        hiders_.push_back(&hider);
    }
}

void ScreenshotManager::ShowInactive(bool show) {
    for (engine::GroupFader* hider : hiders_) hider->SetEnabled(!show);
}

bool ScreenshotManager::Hides(const engine::SceneObject& o) const {
    for (engine::GroupFader* hider : hiders_)
        if (&hider->gameObject() == &o) return hider->enabled();
    return false;
}

// Stopped half-way (its object hidden or destroyed), a share puts back what it changed.
void ScreenshotManager::OnDisable() {
    if (!sharing_) return;
    if (canvas) canvas->SetActive(false);
    ShowInactive(true);
    sharing_ = false;
}

}  // namespace tessellon
