// Every text of the screens and windows reads at 14 pixels or more in the smallest window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/window_renderer.h"
#include "presentation/hexagon_controller.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

class TextSize : public testing::GameFixture {
protected:
    std::string StartField() const override { return ""; }
};

bool OnACell(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p->GetComponent<HexagonController>()) return true;
    return false;
}

void Collect(const engine::SceneObject& o, std::vector<const engine::Text*>& texts) {
    if (const auto* text = o.GetComponent<engine::Text>(); text && !OnACell(o)) texts.push_back(text);
    for (const auto& child : o.children()) Collect(*child, texts);
}

TEST_F(TextSize, EveryTextOfTheScreensAndWindowsReadsAtFourteenPixelsInTheSmallestWindow) {
    const float smallest = static_cast<float>(engine::WindowRenderer::minimumHeight) / engine::Renderer::canvasHeight;
    std::vector<const engine::Text*> texts;
    for (const auto& root : engine::Scene::roots()) Collect(*root, texts);
    ASSERT_FALSE(texts.empty());
    for (const engine::Text* text : texts) {
        const float pixels = text->fontSize() * text->gameObject().lossyScale().y * smallest;
        EXPECT_GE(pixels, 14.f) << text->gameObject().name() << " \"" << text->text() << "\"";
    }
}

}  // namespace
}  // namespace tessellon
