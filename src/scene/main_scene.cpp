#include "scene/main_scene.h"


#include "board/game_controller.h"
#include "board/pool.h"
#include "engine/audio_source.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/still_layer.h"
#include "engine/text.h"
#include "flow/ads_manager.h"
#include "flow/game_manager.h"
#include "flow/mode_controller.h"
#include "flow/sound_manager.h"
#include "rules/board_rules.h"
#include "scene/cell_templates.h"
#include "scene/field_catalog.h"
#include "scene/house_display_ads.h"
#include "scene/house_rewarded_videos.h"
#include "scene/look_choice.h"
#include "scene/palette.h"
#include "scene/screen_builder.h"
#include "scene/sound_bank.h"
#include "scene/widgets.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteShape;

// The board's holders, scaled together to the chosen field.
struct Holders {
    SceneObject* field;
    SceneObject* slots;
    SceneObject* cells;
    SceneObject* queue;
    SceneObject* pooled;
    SceneObject* effects;
    engine::GroupFader* input;
};

// The blocked-path indication: a line from the cell to the slot it cannot reach, and a marker on it.
struct BlockedPath {
    SceneObject* cell;
    SceneObject* line;
    SceneObject* image;
};

// The marker on the slot the first game's move goes to.
SceneObject* BuildTutorialMarker(SceneObject& field) {
    SceneObject& marker = Widgets::Image(field, "TutorialCell", {0, 0}, {CellTemplates::cellSize * 1.6f, CellTemplates::cellSize * 1.6f},
                                         SpriteShape::SoftGlow, Palette::Coins());
    Widgets::Image(marker, "TutorialRing", {0, 0}, {CellTemplates::cellSize, CellTemplates::cellSize}, SpriteShape::Ring,
                   Palette::Coins());
    marker.SetActive(false);
    return &marker;
}

BlockedPath BuildBlockedPath(SceneObject& field) {
    const engine::Color red = Palette::Blocked();
    SceneObject& line = field.AddChild("BlockedLine");
    line.SetPivot({0.5f, 0});
    line.SetSizeDelta({3, 0});
    line.AddComponent<engine::Image>(Sprite::Shared(SpriteShape::Rectangle), engine::Color{red.r, red.g, red.b, 0.8f})
        .raycastTarget = false;
    line.SetActive(false);
    SceneObject& marker = Widgets::Image(field, "BlockedCell", {0, 0}, {CellTemplates::cellSize, CellTemplates::cellSize},
                                   SpriteShape::Ring, red);
    SceneObject& image = Widgets::Image(marker, "BlockedImage", {0, 0}, {CellTemplates::cellSize * 1.5f, CellTemplates::cellSize * 1.5f},
                                  SpriteShape::SoftGlow, engine::Color{red.r, red.g, red.b, 0.6f});
    image.SetActive(false);
    marker.SetActive(false);
    return {&marker, &line, &image};
}

// Rings the selected cell until it moves or the selection changes; still, so it costs no frame.
SceneObject& BuildSelectionRing(SceneObject& field) {
    const float size = CellTemplates::cellSize * 1.25f;
    SceneObject& ring = Widgets::Image(field, "SelectionRing", {0, 0}, {size, size}, SpriteShape::Ring, Palette::Selection());
    Widgets::Image(ring, "SelectionGlow", {0, 0}, {size * 1.4f, size * 1.4f}, SpriteShape::SoftGlow, Palette::Glow());
    ring.SetActive(false);
    return ring;
}

Holders BuildHolders(SceneObject& canvas) {
    // The game screen's layout places and scales the area; the game manager scales the holders to the field.
    SceneObject& area = canvas.AddChild("BoardArea");
    area.SetSizeDelta({0, 0});
    SceneObject& field = area.AddChild("OnFieldHolders");
    field.SetSizeDelta({0, 0});
    Holders h{&field,
              &field.AddChild("FieldHolder"),
              &field.AddChild("CellHolder"),
              &field.AddChild("NextFieldHolder"),
              &field.AddChild("PooledCells"),
              &field.AddChild("Effects"),
              &field.AddComponent<engine::GroupFader>()};
    for (SceneObject* o : {h.slots, h.cells, h.queue, h.pooled, h.effects}) o->SetSizeDelta({0, 0});
    h.slots->AddComponent<engine::StillLayer>();  // the slots stay while cells travel and merge over them
    return h;
}

// The game manager and the board it plays the games on, each handed the other.
struct Managers {
    GameManager& manager;
    GameController& board;
};

Managers BuildManagers(SceneObject& root, const Holders& holders, const Field& fields, const SoundBank& sounds) {
    SceneObject& managers = root.AddChild("Managers");
    auto& gameManager = managers.AddComponent<GameManager>();
    gameManager.OnFieldHolders = holders.field;
    gameManager.boardInput = holders.input;
    gameManager.buttonSfx = sounds.button;
    gameManager.gameOver = sounds.gameOver;
    gameManager.tutorial = engine::Resources::ReadText("tutorial.txt").value_or("{}");
    const BlockedPath blocked = BuildBlockedPath(*holders.field);
    auto& board = managers.AddConfigured<GameController>([&](GameController& board) {
        board.manager = &gameManager;
        board.nextFieldHolder = holders.queue;
        board.cellHolder = holders.cells;
        board.holder = holders.effects;
        board.explosion = CellTemplates::Explosion(Palette::CellColors().back(), sounds.explosion);
        board.explosion_simple = CellTemplates::Explosion(Palette::Title(), nullptr);
        board.boardFlash = CellTemplates::BoardFlash();
        board.tutorialCell = BuildTutorialMarker(*holders.field);
        board.clearCells = sounds.clear;
        board.undoTurn = sounds.undo;
        board.blockedCell = blocked.cell;
        board.blockedLine = blocked.line;
        board.blockedImage = blocked.image;
        board.selectionRing = &BuildSelectionRing(*holders.field);
        const BoardRules rules;  // the game's one set of cell values and spawn weights
        rules.Check();           // numbers no board can play by stop the load with their fault
        board.values = rules.values;
        board.probabilities = rules.probabilities;
        board.identicCells = rules.identicCells;
        board.maxValue = rules.maxValue;
        board.nextCellScale = {0.62f, 0.62f, 1};
        board.movingTime = 0.1f;  // a quick step: a long path still feels instant
    });
    managers.AddConfigured<Pool>([&](Pool& pool) {
        pool.cell = CellTemplates::Cell(sounds);
        pool.ground = CellTemplates::Slot();
        pool.fielHolder = holders.slots;
        pool.cellsHolder = holders.pooled;
    });
    SceneObject& sound = root.AddChild("Sound");
    auto& musicSource = sound.AddComponent<engine::AudioSource>();
    musicSource.loop = true;
    musicSource.output = engine::MixerGroup::Music;
    musicSource.volume = 0.8f;
    sound.AddConfigured<SoundManager>([&](SoundManager& s) {
        s.musicSource = &musicSource;
        s.music = sounds.music;
    });
    gameManager.board = &board;
    // A batch that fills the board ends the game.
    board.OnBoardFull.Add(&gameManager, &GameManager::GameOver);
    managers.AddConfigured<ModeController>([&](ModeController& m) { m.fields = fields; });
    return {gameManager, board};
}

// The toast: a dark panel whose first child is its label.
engine::Prefab Tips() {
    return engine::Prefab([](SceneObject& parent) -> SceneObject& {
        SceneObject& toast = Widgets::Image(parent, "tips", {0, -416}, {0, 0}, SpriteShape::RoundedRectangle,
                                            Palette::Slot());
        SceneObject& label = Widgets::Label(toast, "TipsText", {0, 0}, "", 28, Palette::Title());
        label.Stretch();
        return toast;
    });
}

// "ADS", in front of the canvas, made once: it outlives the scene. The game's own adverts serve;
// the banner and interstitials show while this run or the player's switch has them on.
void BuildAdverts(const Field& fields) {
    if (engine::Scene::Find("ADS")) return;
    SceneObject& layer = engine::Scene::CreateCanvasRoot("ADS");
    layer.AddConfigured<ADSManager>([&](ADSManager& ads) {
        constexpr float loadSeconds = 3;
        ads.displayService = std::make_unique<HouseDisplayAds>(layer, fields, loadSeconds);
        ads.videoService = std::make_unique<HouseRewardedVideos>(layer, loadSeconds, 5);
    });
}

}  // namespace

void MainScene::Build() {
    LookChoice::Apply();
    const Field fields = FieldCatalog::Load();
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->renderer().background = Palette::Background();
    SceneObject& canvas = engine::Scene::CreateCanvasRoot("Canvas");
    canvas.AddComponent<engine::StillLayer>();  // a screen at rest, a window over a still game: one copy
    ScreenBuilder::BuildBehindBoard(canvas);
    Holders holders = BuildHolders(canvas);
    const Managers managers = BuildManagers(canvas, holders, fields, SoundBank::Load());
    const UIController& ui = ScreenBuilder::Build(canvas, fields, managers.manager, managers.board);
    managers.board.inGameButtons = ui.inGameButtons->GetComponent<engine::GroupFader>();
    engine::Scene::RegisterTemplate("tips", Tips());
    BuildAdverts(fields);
}

void MainScene::Register() { engine::Scene::Register(name, &MainScene::Build); }

}  // namespace tessellon
