#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/color_swap.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/matrix4x4.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/still_layer.h"
#include "engine/text.h"
#include "engine/text_shadow.h"
#include "support/engine_fixture.h"

namespace {

using namespace tessellon::engine;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

int Channel(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); }
Rgb ToRgb(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b)}; }

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A screenshot read back from its PNG file.
class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

class RendererTest : public tessellon::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = &Scene::CreateRoot("canvas");
        canvas->SetSizeDelta({Renderer::canvasWidth, Renderer::canvasHeight});
    }

    SceneObject& Rectangle(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
        auto& o = parent.AddChild(name);
        o.SetAnchoredPosition(position);
        o.SetSizeDelta(size);
        o.AddComponent<Image>(nullptr, color);
        return o;
    }

    // Draws a frame and reads it back.
    std::unique_ptr<Picture> Shoot() {
        RunFrames(1);
        const std::string path = folder_.File("shot.png");
        if (!runtime_->SaveScreenshot(path)) return nullptr;
        auto picture = std::make_unique<Picture>(path);
        return picture->ok() ? std::move(picture) : nullptr;
    }

    // The headless surface is the canvas at one pixel a unit, y down, origin at the top left.
    static int PixelX(float canvasX) { return static_cast<int>(canvasX + Renderer::canvasWidth / 2); }
    static int PixelY(float canvasY) { return static_cast<int>(Renderer::canvasHeight / 2 - canvasY); }
    Rgb Background() const { return ToRgb(runtime_->renderer().background); }

    SceneObject* canvas = nullptr;
};

TEST_F(RendererTest, ImageShowsItsColourWhereItIsPlaced) {
    ASSERT_EQ(runtime_->renderer().pixelsPerUnit(), 1.0f);
    struct Case {
        const char* name;
        Vec2 position;
        Color color;
    };
    const Case cases[] = {
        {"red", {100, 200}, {1, 0, 0, 1}},
        {"green", {-250, -500}, {0, 1, 0, 1}},
        {"blue", {300, 580}, {0, 0, 1, 1}},  // near the top right corner
        {"amber", {0, 0}, Color::FromRgb(0xffb020)},
    };
    for (const Case& c : cases) Rectangle(*canvas, c.name, c.position, {60, 40}, c.color);

    auto picture = Shoot();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), 720);
    ASSERT_EQ(picture->height(), 1280);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int x = PixelX(c.position.x), y = PixelY(c.position.y);
        EXPECT_EQ(picture->At(x, y), ToRgb(c.color));
        EXPECT_EQ(picture->At(x - 25, y - 15), ToRgb(c.color));  // inside, near the upper left corner
        EXPECT_EQ(picture->At(x + 25, y + 15), ToRgb(c.color));
        EXPECT_EQ(picture->At(x + 35, y), Background());  // just beyond the right edge
        EXPECT_EQ(picture->At(x, y - 25), Background());  // just above the top edge
    }
    EXPECT_EQ(picture->At(10, 10), Background());
}

TEST_F(RendererTest, LaterSiblingAndChildrenAreDrawnOverEarlierOnes) {
    auto& back = Rectangle(*canvas, "back", {0, 0}, {200, 200}, {1, 0, 0, 1});
    Rectangle(back, "child", {50, 0}, {50, 50}, {0, 1, 0, 1});
    Rectangle(*canvas, "front", {-50, 0}, {50, 50}, {0, 0, 1, 1});
    auto picture = Shoot();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->At(PixelX(50), PixelY(0)), (Rgb{0, 255, 0}));
    EXPECT_EQ(picture->At(PixelX(-50), PixelY(0)), (Rgb{0, 0, 255}));
    EXPECT_EQ(picture->At(PixelX(0), PixelY(80)), (Rgb{255, 0, 0}));
}

TEST_F(RendererTest, GroupFaderAlphaFadesTheWholeSubtree) {
    struct Case {
        float alpha;
        float visible;  // how much of the colour shows over the background
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.alpha);
        auto& group = canvas->AddChild("group");
        group.SetSizeDelta({400, 400});
        group.AddComponent<GroupFader>(c.alpha);
        auto& own = Rectangle(group, "own", {-100, 0}, {50, 50}, {1, 0, 0, 1});
        Rectangle(own, "grandchild", {200, 0}, {50, 50}, {1, 0, 0, 1});
        auto& shape = group.AddChild("shape");  // a picture, not a fill
        shape.SetAnchoredPosition({0, -150});
        shape.SetSizeDelta({80, 80});
        shape.AddComponent<Image>(Sprite::Shared(SpriteShape::Hexagon), Color{1, 0, 0, 1});
        Rectangle(*canvas, "outside", {0, 400}, {50, 50}, {1, 0, 0, 1});

        auto picture = Shoot();
        ASSERT_NE(picture, nullptr);
        const Rgb bg = Background();
        const Rgb expected{static_cast<int>(std::lround(255 * c.visible + bg.r * (1 - c.visible))),
                           static_cast<int>(std::lround(bg.g * (1 - c.visible))),
                           static_cast<int>(std::lround(bg.b * (1 - c.visible)))};
        // The middles and the first and last columns (the blend takes several pixels at a time).
        for (Vec2 point : {Vec2{-100, 0}, Vec2{100, 0}, Vec2{-124.5f, 10}, Vec2{-75.5f, -10}, Vec2{124.5f, 20}, Vec2{0, -150}}) {
            const Rgb seen = picture->At(PixelX(point.x), PixelY(point.y));
            EXPECT_TRUE(Near(seen, expected, 3)) << "at " << point.x << ": " << seen << " expected " << expected;
        }
        EXPECT_EQ(picture->At(PixelX(0), PixelY(400)), (Rgb{255, 0, 0}));  // not under the fader
        Scene::DestroyImmediate(group);
        Scene::DestroyImmediate(*Scene::Find("outside"));
    }
}

TEST_F(RendererTest, HiddenObjectsAreNotDrawn) {
    auto& hidden = Rectangle(*canvas, "hidden", {-100, 0}, {50, 50}, {1, 0, 0, 1});
    hidden.SetActive(false);
    auto& disabled = Rectangle(*canvas, "disabled", {100, 0}, {50, 50}, {1, 0, 0, 1});
    disabled.GetComponent<Image>()->SetEnabled(false);
    auto picture = Shoot();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->At(PixelX(-100), PixelY(0)), Background());
    EXPECT_EQ(picture->At(PixelX(100), PixelY(0)), Background());
}

TEST_F(RendererTest, TextPreferredWidthGrowsWithTheText) {
    auto& label = canvas->AddChild("label").AddComponent<Text>("", 40.0f);
    const std::vector<std::string> texts = {"I", "II", "Hello", "Hello, world", "Hello, world, once again"};
    float previous = -1;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        label.SetText(text);
        const float width = label.preferredWidth();
        EXPECT_GT(width, previous);
        previous = width;
    }

    label.SetText("Level 12");
    const float at40 = label.preferredWidth();
    label.SetFontSize(80);
    EXPECT_GT(label.preferredWidth(), at40 * 1.5f);
    label.SetFontSize(40);

    // Several lines are as wide as the widest of them, and taller than one.
    label.SetText("Hello, world");
    const float oneLineWidth = label.preferredWidth(), oneLineHeight = label.preferredHeight();
    label.SetText("Hi\nHello, world\nHey");
    EXPECT_FLOAT_EQ(label.preferredWidth(), oneLineWidth);
    EXPECT_GT(label.preferredHeight(), 2.5f * oneLineHeight);
    EXPECT_GT(oneLineHeight, 0);

    // A full-width comma the font lacks is drawn as a comma and a space, not as a missing glyph.
    label.SetText("lucky\xEF\xBC\x8C" "Coins");
    const float fullWidth = label.preferredWidth();
    label.SetText("lucky, Coins");
    EXPECT_FLOAT_EQ(fullWidth, label.preferredWidth());
}

TEST_F(RendererTest, TranslucentTextShowsTheProductOfItsAlphas) {
    // A full block glyph, solid in its middle, in a colour of its own alpha under a group fader; its
    // shadow (offset to the right of the block) in the shadow colour's alpha times the text's.
    struct Case {
        float textAlpha, groupAlpha;
    };
    for (const Case& c : {Case{1, 1}, Case{0.4f, 1}, Case{1, 0.5f}, Case{0.5f, 0.5f}, Case{0.6f, 0.3f}}) {
        SCOPED_TRACE(std::to_string(c.textAlpha) + " under " + std::to_string(c.groupAlpha));
        auto& group = canvas->AddChild("group");
        group.SetSizeDelta({400, 400});
        group.AddComponent<GroupFader>(c.groupAlpha);
        auto& label = group.AddChild("label");
        label.SetSizeDelta({300, 200});
        label.AddComponent<Text>("\u2588", 120.0f, Color{1, 0, 0, c.textAlpha});
        label.AddComponent<TextShadow>(Color{0, 0, 1, 0.5f}, Vec2{200, 0});
        auto picture = Shoot();
        ASSERT_NE(picture, nullptr);
        const Rgb bg = Background();
        const auto over = [&](Rgb colour, float a) {
            const auto mix = [a](int top, int under) { return static_cast<int>(std::lround(top * a + under * (1 - a))); };
            return Rgb{mix(colour.r, bg.r), mix(colour.g, bg.g), mix(colour.b, bg.b)};
        };
        const Rgb text = picture->At(PixelX(0), PixelY(0)), shadow = picture->At(PixelX(200), PixelY(0));
        const Rgb expectedText = over({255, 0, 0}, c.textAlpha * c.groupAlpha);
        const Rgb expectedShadow = over({0, 0, 255}, 0.5f * c.textAlpha * c.groupAlpha);
        EXPECT_TRUE(Near(text, expectedText, 3)) << text << " expected " << expectedText;
        EXPECT_TRUE(Near(shadow, expectedShadow, 3)) << shadow << " expected " << expectedShadow;
        Scene::DestroyImmediate(group);
    }
}

// A look shown by a colour swap: each colour of the table is drawn as its partner wherever it is
// used (fills, sprites, text, its shadow, the background), keeping its alpha; other colours, and
// the same scene once the table is empty, draw as they are, though the copies of the swapped look
// were cached.
TEST_F(RendererTest, ColourSwapDrawsEachColourOfTheTableAsItsPartner) {
    const Color red = Color::FromRgb(0xc03020), cream = Color::FromRgb(0xf0e8d0), ground = runtime_->renderer().background;
    Rectangle(*canvas, "fill", {-200, 300}, {80, 80}, red);
    Rectangle(*canvas, "veil", {0, 300}, {80, 80}, Color{red.r, red.g, red.b, 0.5f});
    Rectangle(*canvas, "other", {200, 300}, {80, 80}, Color::FromRgb(0x2080c0));
    auto& hexagon = canvas->AddChild("hexagon");
    hexagon.SetAnchoredPosition({-200, 0});
    hexagon.SetSizeDelta({120, 120});
    hexagon.AddComponent<Image>(Sprite::Shared(SpriteShape::Hexagon), red);
    auto& label = canvas->AddChild("label");
    label.SetAnchoredPosition({100, -300});
    label.SetSizeDelta({300, 200});
    label.AddComponent<Text>("\u2588", 120.0f, red);
    label.AddComponent<TextShadow>(cream, Vec2{200, 0});

    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> table;
        Rgb shownRed, shownCream, shownGround;
    };
    const Rgb redRgb = ToRgb(red), creamRgb = ToRgb(cream), groundRgb = ToRgb(ground);
    const Case cases[] = {
        {"swapped", {{0xc03020, 0x30c040}, {0xf0e8d0, 0x101010}, {ColorSwap::Rgb(ground), 0xfafafa}},
         {0x30, 0xc0, 0x40}, {0x10, 0x10, 0x10}, {0xfa, 0xfa, 0xfa}},
        {"as they are", {}, redRgb, creamRgb, groundRgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorSwap::Use(c.table);
        auto picture = Shoot();
        ASSERT_NE(picture, nullptr);
        const auto half = [&](Rgb top) {
            const auto mix = [](int a, int b) { return static_cast<int>(std::lround(a * 0.5 + b * 0.5)); };
            return Rgb{mix(top.r, c.shownGround.r), mix(top.g, c.shownGround.g), mix(top.b, c.shownGround.b)};
        };
        EXPECT_EQ(picture->At(PixelX(-200), PixelY(300)), c.shownRed);
        EXPECT_TRUE(Near(picture->At(PixelX(0), PixelY(300)), half(c.shownRed), 2)) << picture->At(PixelX(0), PixelY(300));
        EXPECT_EQ(picture->At(PixelX(200), PixelY(300)), (Rgb{0x20, 0x80, 0xc0}));
        EXPECT_TRUE(Near(picture->At(PixelX(-200), PixelY(0)), c.shownRed, 2)) << picture->At(PixelX(-200), PixelY(0));
        EXPECT_TRUE(Near(picture->At(PixelX(100), PixelY(-300)), c.shownRed, 3)) << picture->At(PixelX(100), PixelY(-300));
        EXPECT_TRUE(Near(picture->At(PixelX(300), PixelY(-300)), c.shownCream, 3)) << picture->At(PixelX(300), PixelY(-300));
        EXPECT_EQ(picture->At(10, 10), c.shownGround);
    }
}

TEST(ColorSwap, LooksUpTheExactColourAndKeepsItsAlpha) {
    ColorSwap::Use({{0x102030, 0xa0b0c0}, {0x405060, 0x000000}, {0x102030, 0xffffff}});  // the first pair of a colour counts
    struct Case {
        const char* name;
        Color in, out;
    };
    const Case cases[] = {
        {"in the table", Color::FromRgb(0x102030), Color::FromRgb(0xa0b0c0)},
        {"translucent", Color::FromRgb(0x102030, 0.25f), Color::FromRgb(0xa0b0c0, 0.25f)},
        {"to black", Color::FromRgb(0x405060), Color::FromRgb(0x000000)},
        {"one step off", Color::FromRgb(0x102031), Color::FromRgb(0x102031)},
        {"a partner is not swapped again", Color::FromRgb(0xa0b0c0), Color::FromRgb(0xa0b0c0)},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorSwap::Of(c.in), c.out) << c.name;
    ColorSwap::Reset();
    EXPECT_EQ(ColorSwap::Of(Color::FromRgb(0x102030)), Color::FromRgb(0x102030));
}

TEST_F(RendererTest, SortedGraphicsDrawByLayerThenOrderOtherwiseInTreeOrder) {
    struct Sorting {
        int layer = 0, order = 0;
    };
    struct Case {
        const char* name;
        Sorting a, b, c;  // three squares on one spot, in this tree order
        char front;
    };
    const Case cases[] = {
        {"tree order", {}, {}, {}, 'c'},
        {"first one later in the order", {0, 1}, {}, {}, 'a'},
        {"last one on a layer behind", {}, {}, {-1, 0}, 'b'},
        {"layer before order", {1, 0}, {0, 5}, {}, 'a'},
        {"equal ones keep the tree order", {0, 2}, {0, 2}, {}, 'b'},
    };
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sorting sortings[] = {c.a, c.b, c.c};
        for (int k = 0; k < 3; ++k) {
            auto& square = Rectangle(*canvas, std::string(1, char('a' + k)), {0, 0}, {80, 80}, colours[k]);
            square.GetComponent<Image>()->SetSorting(sortings[k].layer, sortings[k].order);
        }
        auto picture = Shoot();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->At(PixelX(0), PixelY(0)), ToRgb(colours[c.front - 'a']));
        for (const char* name : {"a", "b", "c"}) Scene::DestroyImmediate(*Scene::Find(name));
    }
}

// The largest difference of a channel between two pictures of the same size.
int LargestDifference(const Picture& a, const Picture& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

// A still layer's copy shows what its subtree drawn directly shows, painted over the background (a
// layer drawn first) or over what is drawn before it, and it follows a change in the subtree.
// Blending into a layer first changes the order of the blends, so a channel may differ by a step
// or two of rounding.
TEST_F(RendererTest, StillLayersShowWhatTheirSubtreesDrawDirectly) {
    const auto still = [&](const std::string& name) -> StillLayer& {
        auto& o = canvas->AddChild(name);
        o.SetSizeDelta({Renderer::canvasWidth, Renderer::canvasHeight});
        return o.AddComponent<StillLayer>();
    };
    StillLayer& back = still("back");
    Rectangle(back.gameObject(), "panel", {0, 100}, {500, 400}, Color{0.2f, 0.3f, 0.5f, 0.7f});
    auto& glow = back.gameObject().AddChild("glow");
    glow.SetSizeDelta({600, 600});
    glow.AddComponent<Image>(Sprite::Shared(SpriteShape::SoftGlow), Color{0.9f, 0.8f, 0.3f, 0.6f});
    StillLayer& front = still("front");
    Image* cell = nullptr;
    for (int k = 0; k < 3; ++k) {  // overlapping hexagons with soft rims, a turned one among them
        auto& hexagon = front.gameObject().AddChild("hexagon" + std::to_string(k));
        hexagon.SetAnchoredPosition({-120.f + 90 * k, -200});
        hexagon.SetSizeDelta({130, 130});
        hexagon.SetLocalEulerAngles({0, 0, k == 1 ? 90.f : 0.f});
        cell = &hexagon.AddComponent<Image>(Sprite::Shared(SpriteShape::Hexagon), Color{0.3f + 0.2f * k, 0.6f, 0.4f, 0.85f});
    }
    auto& label = front.gameObject().AddChild("label");
    label.SetAnchoredPosition({0, -400});
    label.SetSizeDelta({600, 80});
    label.AddComponent<Text>("Still 128", 56.0f, Color{1, 1, 1, 0.8f});
    label.AddComponent<TextShadow>(Color{0, 0, 0, 0.5f}, Vec2{3, -3});
    Rectangle(*canvas, "over", {200, 300}, {100, 100}, Color{1, 0, 0, 0.5f});  // drawn after the layers

    const auto direct = [&] {
        back.SetEnabled(false);
        front.SetEnabled(false);
        auto shot = Shoot();
        back.SetEnabled(true);
        front.SetEnabled(true);
        return shot;
    };
    auto reference = direct();
    ASSERT_NE(reference, nullptr);
    for (int frame = 0; frame < 4; ++frame) {  // drawn, painted, then copied
        SCOPED_TRACE("frame " + std::to_string(frame));
        auto shot = Shoot();
        ASSERT_NE(shot, nullptr);
        EXPECT_LE(LargestDifference(*reference, *shot), 2);
    }
    cell->SetColor(Color{0.9f, 0.1f, 0.1f, 1});
    auto changed = direct();
    ASSERT_NE(changed, nullptr);
    EXPECT_GT(LargestDifference(*reference, *changed), 100);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("after the change, frame " + std::to_string(frame));
        auto shot = Shoot();
        ASSERT_NE(shot, nullptr);
        EXPECT_LE(LargestDifference(*changed, *shot), 2);
    }
}

// A still layer drawn first while a few of its drawings change (cells travelling over a board
// that stays): those standing still are painted once and copied in place of the clear, the others
// drawn over the copy, and still drawings after a changing one that overlaps them drawn after it,
// as in the tree. Every frame shows what drawing the subtree directly shows, whether its still
// drawings are being painted or copied, as the mover passes under a later cell, stops, and as a
// drawing comes and goes.
TEST_F(RendererTest, AStillLayerWithMovingPartsShowsWhatItsSubtreeDrawsDirectly) {
    auto& board = canvas->AddChild("board");
    board.SetSizeDelta({Renderer::canvasWidth, Renderer::canvasHeight});
    StillLayer& layer = board.AddComponent<StillLayer>();
    Rectangle(board, "panel", {0, 0}, {600, 900}, Color{0.2f, 0.25f, 0.35f, 1});
    const auto cell = [&](const std::string& name, Vec2 at, Color colour) -> SceneObject& {
        auto& hexagon = board.AddChild(name);
        hexagon.SetAnchoredPosition(at);
        hexagon.SetSizeDelta({120, 120});
        hexagon.AddComponent<Image>(Sprite::Shared(SpriteShape::Hexagon), colour);
        return hexagon;
    };
    SceneObject& mover = cell("mover", {-200, 0}, Color{0.9f, 0.5f, 0.2f, 0.9f});
    cell("before", {-200, 200}, Color{0.3f, 0.7f, 0.4f, 1});
    cell("after", {100, 0}, Color{0.4f, 0.5f, 0.9f, 0.8f});  // drawn after the mover, which passes under it
    SceneObject& flash = cell("flash", {0, -300}, Color{1, 1, 1, 0.5f});
    auto& label = board.AddChild("label");
    label.SetAnchoredPosition({0, 300});
    label.SetSizeDelta({600, 80});
    label.AddComponent<Text>("Score 128", 56.0f, Color{1, 1, 1, 0.9f});
    struct State {
        float moverX;
        bool flashShown;
    };
    const State states[] = {{-200, false}, {-100, false}, {60, false}, {100, true}, {140, true}, {300, false}};
    // The label blinks in every frame, so the subtree never stands still as a whole.
    const auto show = [&](const State& state, int frame) {
        mover.SetAnchoredPosition({state.moverX, 0});
        flash.SetActive(state.flashShown);
        label.GetComponent<Text>()->SetColor(Color{1, 1, 1, frame % 2 ? 0.9f : 0.6f});
    };
    layer.SetEnabled(false);
    std::vector<std::unique_ptr<Picture>> direct;  // each state, at each of the label's two looks
    for (const State& state : states)
        for (int frame = 0; frame < 2; ++frame) {
            show(state, frame);
            direct.push_back(Shoot());
            ASSERT_NE(direct.back(), nullptr);
        }
    layer.SetEnabled(true);
    // Each state held a few frames (the mover stops; long enough, once, for the picture of the
    // still drawings to be scanned into fills) or left at once (it moves on).
    const int held[] = {5, 1, 12, 1, 5, 4};
    int frame = 0;
    for (size_t k = 0; k < std::size(states); ++k)
        for (int n = 0; n < held[k]; ++n, ++frame) {
            SCOPED_TRACE("state " + std::to_string(k) + ", frame " + std::to_string(n));
            show(states[k], frame);
            auto shot = Shoot();
            ASSERT_NE(shot, nullptr);
            EXPECT_LE(LargestDifference(*direct[2 * k + frame % 2], *shot), 2);
        }
}

TEST_F(RendererTest, TextureMatrixTurnsThePictureInsideItsRectangle) {
    // A plain square picture turned about its middle by less than a quarter: its corners leave the
    // rectangle's corners clear, its middle and its edges' middles stay covered; a quarter turn
    // covers the whole rectangle again. On a turned rectangle the picture is drawn as geometry with
    // texture coordinates (as the GPU draws it), on an upright one pixel by pixel.
    struct Case {
        float degrees;
        bool cornersCovered;
        float rectangleTurn;
    };
    for (const Case& c : {Case{18, false, 0}, Case{45, false, 0}, Case{90, true, 0}, Case{30, false, 90}}) {
        SCOPED_TRACE(std::to_string(c.degrees) + " in a rectangle turned by " + std::to_string(c.rectangleTurn));
        auto& square = Rectangle(*canvas, "square", {100, 100}, {200, 200}, {1, 0, 0, 1});
        square.SetLocalEulerAngles({0, 0, c.rectangleTurn});
        const auto to = Matrix4x4::Translate({0.5f, 0.5f, 0}), back = Matrix4x4::Translate({-0.5f, -0.5f, 0});
        square.GetComponent<Image>()->SetTextureMatrix(to * Matrix4x4::RotateZ(c.degrees) * back);
        auto picture = Shoot();
        ASSERT_NE(picture, nullptr);
        const Rgb red{255, 0, 0};
        for (Vec2 p : {Vec2{100, 100}, Vec2{10, 100}, Vec2{190, 100}, Vec2{100, 10}, Vec2{100, 190}})
            EXPECT_EQ(picture->At(PixelX(p.x), PixelY(p.y)), red) << p.x << "," << p.y;
        for (Vec2 p : {Vec2{8, 8}, Vec2{192, 8}, Vec2{8, 192}, Vec2{192, 192}})
            EXPECT_EQ(picture->At(PixelX(p.x), PixelY(p.y)), c.cornersCovered ? red : Background()) << p.x << "," << p.y;
        EXPECT_EQ(picture->At(PixelX(100), PixelY(205)), Background());  // nothing beyond the rectangle
        Scene::DestroyImmediate(square);
    }
}

// A turned picture drawn first in a frame (the start screen's rays) is stored from its copy blended
// over the background once; drawn over the same background painted before it, it is blended row by
// row. Both show the same pixels, in a fade as at rest, whatever the frame before left.
TEST_F(RendererTest, ATurnedPictureDrawnFirstShowsWhatItShowsBlendedOverTheBackground) {
    const Color background = runtime_->renderer().background;
    auto& cover = Rectangle(*canvas, "cover", {0, 0}, {Renderer::canvasWidth, Renderer::canvasHeight}, background);
    auto& rays = canvas->AddChild("rays");
    rays.SetAnchoredPosition({20, 60});
    rays.SetSizeDelta({600, 600});
    auto& image = rays.AddComponent<Image>(Sprite::Shared(SpriteShape::Rays), Color{0.9f, 0.7f, 0.2f, 0.45f});
    auto& red = Rectangle(*canvas, "red", {0, 0}, {Renderer::canvasWidth, Renderer::canvasHeight}, {1, 0, 0, 1});
    red.SetActive(false);
    const auto to = Matrix4x4::Translate({0.5f, 0.5f, 0}), back = Matrix4x4::Translate({-0.5f, -0.5f, 0});
    for (const float alpha : {0.45f, 0.2f, 1.f}) {
        for (const float degrees : {7.f, 23.5f}) {
            SCOPED_TRACE("alpha " + std::to_string(alpha) + ", turned by " + std::to_string(degrees));
            image.SetColor(Color{0.9f, 0.7f, 0.2f, alpha});
            image.SetTextureMatrix(to * Matrix4x4::RotateZ(degrees) * back);
            cover.SetActive(true);
            auto blended = Shoot();
            cover.SetActive(false);
            red.SetActive(true);  // the output keeps none of the last frame's pixels
            ASSERT_NE(Shoot(), nullptr);
            red.SetActive(false);
            auto stored = Shoot();
            ASSERT_NE(blended, nullptr);
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(LargestDifference(*blended, *stored), 0);
            EXPECT_NE(stored->At(PixelX(20), PixelY(60 + 150)), Background());  // a beam shows
        }
    }
}

// A high-density screen: the same canvas drawn into twice the pixels is as crisp as at one pixel a
// unit, its text and shapes drawn at their size on screen rather than stretched.
class Sharpness : public RendererTest, public ::testing::WithParamInterface<int> {
protected:
    int OutputScale() const override { return GetParam(); }
};

// Across a row of the picture: the pixels of the shape's colour, and those half-way between it and
// the background (its edges).
struct Row {
    int inside = 0, edges = 0;
};
Row Across(const Picture& picture, int y, Rgb background, Rgb colour) {
    Row row;
    for (int x = 0; x < picture.width(); ++x) {
        const Rgb c = picture.At(x, y);
        if (Near(c, colour, 24)) ++row.inside;
        else if (!Near(c, background, 24)) ++row.edges;
    }
    return row;
}

TEST_P(Sharpness, TextAndShapesKeepOnePixelEdgesAtAnyDensity) {
    const int scale = GetParam();
    auto& bar = canvas->AddChild("bar");
    bar.SetSizeDelta({60, 60});
    bar.SetAnchoredPosition({-150, 0});
    bar.AddComponent<Image>(Sprite::Shared(SpriteShape::Hexagon), Color{1, 1, 1, 1});
    auto& label = canvas->AddChild("label");
    label.SetSizeDelta({200, 80});
    label.SetAnchoredPosition({150, 0});
    label.AddComponent<Text>("I", 60.0f, Color{1, 1, 1, 1});
    auto shot = Shoot();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), 720 * scale);
    const Rgb white{255, 255, 255};
    const Row row = Across(*shot, shot->height() / 2, Background(), white);
    // A hexagon 60 wide and the stem of an I, both scaled with the density; each of their four
    // sides crosses the row with at most two pixels of blend.
    EXPECT_GE(row.inside, (60 + 6) * scale) << "the shapes are drawn at the density's size";
    EXPECT_LE(row.edges, 4 * 2) << "edges stay one or two pixels wide";
}

// A panel many times larger than its shape's picture: its sides stay one pixel soft, and its
// rounded corners keep the shape's proportions.
TEST_P(Sharpness, LargePanelsKeepOnePixelEdges) {
    const int scale = GetParam();
    auto& panel = canvas->AddChild("panel");
    panel.SetSizeDelta({600, 400});
    panel.AddComponent<Image>(Sprite::Shared(SpriteShape::RoundedRectangle), Color{1, 1, 1, 1});
    auto shot = Shoot();
    ASSERT_NE(shot, nullptr);
    const Rgb white{255, 255, 255};
    const Row middle = Across(*shot, shot->height() / 2, Background(), white);
    EXPECT_GE(middle.inside, (600 - 12) * scale);
    EXPECT_LE(middle.edges, 2 * 2) << "each side crosses the row with at most two pixels of blend";
    // Near the top, the row crosses both rounded corners: the panel is narrower there.
    const Row nearTop = Across(*shot, shot->height() / 2 - 195 * scale, Background(), white);
    EXPECT_LT(nearTop.inside, middle.inside - 100 * scale);
    EXPECT_GT(nearTop.inside, 0);
}

INSTANTIATE_TEST_SUITE_P(Density, Sharpness, ::testing::Values(1, 2));

}  // namespace
