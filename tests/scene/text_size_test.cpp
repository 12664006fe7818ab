// Every text of the screens, windows, adverts and toasts reads at 14 pixels or more in the smallest
// window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/window_renderer.h"
#include "flow/ads_manager.h"
#include "flow/global.h"
#include "presentation/hexagon_controller.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

bool OnACell(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p->GetComponent<HexagonController>()) return true;
    return false;
}

void Collect(const engine::SceneObject& o, std::vector<const engine::Text*>& texts) {
    if (const auto* text = o.GetComponent<engine::Text>(); text && !OnACell(o)) texts.push_back(text);
    for (const auto& child : o.children()) Collect(*child, texts);
}

// The numbers on the cells grow and shrink with the field; every other text is checked.
void ExpectEveryTextReadable() {
    const float smallest = static_cast<float>(engine::WindowRenderer::minimumHeight) / engine::Renderer::canvasHeight;
    std::vector<const engine::Text*> texts;
    for (const auto& root : engine::Scene::roots()) Collect(*root, texts);
    ASSERT_FALSE(texts.empty());
    for (const engine::Text* text : texts) {
        const float pixels = text->fontSize() * text->gameObject().lossyScale().y * smallest;
        EXPECT_GE(pixels, 14.f) << text->gameObject().name() << " \"" << text->text() << "\"";
    }
}

class TextSize : public testing::GameFixture {
protected:
    std::string StartField() const override { return ""; }
};

TEST_F(TextSize, EveryTextOfTheScreensAndWindowsReadsAtFourteenPixelsInTheSmallestWindow) { ExpectEveryTextReadable(); }

class TextSizeWithAdverts : public testing::GameFixture {
protected:
    void BeforeStart() override { ADSManager::displayAdverts = true; }
};

TEST_F(TextSizeWithAdverts, TheBannerTheAdvertCardAndTheToastsReadAtFourteenPixelsToo) {
    ADSManager::OnScene()->cardEverySeconds = 1;
    RunFor(3.5f);  // the interstitial asked for at start has loaded, and one is due
    Click("Pause");
    RunFor(0.5f);
    ASSERT_EQ(Dump()["advert"], "interstitial");
    Global::ShowMessageTips("The video is not ready yet ~~");
    ExpectEveryTextReadable();
}

}  // namespace
}  // namespace tessellon
