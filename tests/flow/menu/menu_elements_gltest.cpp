// The plain menu elements and the start screen with real textures and fonts: placement,
// language codes in picture names, enabling against showing, texts from the text store,
// and what a menu actually draws.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "engine/assets/archive.h"
#include "engine/assets/localization_manager.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/raster_font.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_background_element.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_sprite_element.h"
#include "flow/menu/menu_temp.h"
#include "flow/menu/menu_text_element.h"
#include "flow/touch/touch_region.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tools/formats/menu_writer.h"
#include "tools/formats/png_writer.h"

using namespace qor;

namespace {

// Every pixel gets alpha 255, so a pixel read back later is the picture's own colour unless the
// draw itself fades it.
std::vector<u8> solidPng(u32 w, u32 h, u8 r, u8 g, u8 b) {
    std::vector<u8> rgba;
    for (u32 i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return encodeRgbaPng(w, h, rgba);
}

// The vertical anchor comes before the horizontal one, in the order AnchorCase lists them. The
// width word is the odd number 41 on purpose: halved as an integer it gives 20, so the placement
// of an animation shows whether the half is truncated. The pictures in the archive have other
// sizes, so this word is not their real width.
MenuSpriteRecord spriteAt(const char* image, s32 x, s32 y, s32 vertical, s32 horizontal) {
    MenuSpriteRecord r;
    r.id = 3;
    r.image = image;
    r.layout.words[kLayoutSpriteX] = x;
    r.layout.words[kLayoutSpriteY] = y;
    r.layout.words[kLayoutZ] = 2;
    r.layout.words[kLayoutSpriteWidth] = 41;
    r.layout.words[kLayoutVisible] = 1;
    r.layout.words[kLayoutVerticalAnchor] = vertical;
    r.layout.words[kLayoutHorizontalAnchor] = horizontal;
    return r;
}

// Gives each test an archive of small one-colour pictures, the global sprite batch and an empty
// menu. Elements built in the tests take that menu as their owner argument but are not added to
// it, so they live and die in the test body, before TearDown takes the batch away.
class MenuElementsGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for here before anything is built. TearDown asks again for the same reason.
        if (IsSkipped()) return;
        archive.add("menutest/red.png", solidPng(8, 8, 255, 0, 0));
        archive.add("menutest/blue.png", solidPng(64, 64, 0, 0, 255));
        archive.add("menutest/pic_de.png", solidPng(4, 4, 0, 255, 0));
        archive.add(kStartScreenImage, solidPng(480, 320, 250, 200, 10));
        archive.write();
        batch = std::make_unique<SpriteBatch>();
        // The global is a borrowed pointer; the fixture's unique_ptr owns the batch. TearDown sets
        // the global to null while the batch still exists, so it never dangles between tests.
        spriteBatch = batch.get();
        // The touch registry is global state, so regions or touches left by an earlier test could
        // otherwise answer the touches of this one.
        TouchRegistry::clear();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        TouchRegistry::clear();
        spriteBatch = nullptr;
        // Runs after the test body, when the elements on its stack have been destroyed and no
        // longer hold their textures.
        purgeUnreferencedTextures();
    }

    ArchiveFixture archive;
    std::unique_ptr<SpriteBatch> batch;
    EntityMenu menu{"none.bin", MenuDescription{}, false};
};

// Sprite and text records hold x and y in different layout words but place them alike.
struct AnchorCase {
    // px and py are the expected screen position. On the 1024 x 768 screen, (10, 20) with vertical
    // 4 and horizontal 1 gives 10 + 1024 = 1034 and 20 + 384 = 404. Anchors outside an axis's own
    // numbers, such as vertical 7, vertical 0 or horizontal -1, leave the value as it is.
    s32 x, y, vertical, horizontal;
    int px, py;
};
const AnchorCase kAnchorCases[] = {
    {10, 20, 3, 0, 10, 20},   {10, 20, 4, 1, 1034, 404}, {-10, -20, 5, 2, 502, 748},
    {10, 20, 7, 3, 10, 20},   {0, 0, 4, 2, 512, 384},    {-30, 12, 5, 1, 994, 780},
    {25, -5, 3, 1, 1049, -5}, {25, -5, 0, 2, 537, -5},   {25, -5, 6, -1, 25, -5},
};

} // namespace

TEST_F(MenuElementsGl, SpriteRecordsArePlacedByTheirAnchors) {
    for (const AnchorCase& c : kAnchorCases) {
        MenuSpriteElement e(&menu, spriteAt("menutest/red", c.x, c.y, c.vertical, c.horizontal));
        auto* sprite = dynamic_cast<Sprite*>(e.picture);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->position_.x, c.px);
        EXPECT_FLOAT_EQ(sprite->position_.y, c.py);
        EXPECT_FLOAT_EQ(sprite->position_.z, 2.0f);
        EXPECT_EQ(sprite->batched_, 1);
        // The mask tests only the low three bits, which must all be set; higher bits may hold
        // anything.
        EXPECT_EQ(sprite->batchState_ & 7u, 7u);
        EXPECT_EQ(e.id, 3);
        EXPECT_EQ(e.z, 2);
    }
    // An animation is drawn from half its width (integer halves) before x.
    MenuSpriteRecord animated = spriteAt("menutest/missing_anim.bin", 100, 20, 4, 2);
    // This word alone selects an AESprite over a Sprite, even though the named file does not
    // exist. The expected x is 100 + 512 = 612, less 41 / 2 = 20, which makes 592; y is 20 + 384 =
    // 404 with nothing taken off.
    animated.layout.words[kLayoutSpriteAnimated] = 1;
    MenuSpriteElement a(&menu, animated);
    ASSERT_NE(dynamic_cast<AESprite*>(a.picture), nullptr);
    EXPECT_FLOAT_EQ(a.picture->drawOffset_.x, 612.0f - 20.0f);
    EXPECT_FLOAT_EQ(a.picture->drawOffset_.y, 404.0f);
    a.draw(); // a missing animation draws nothing and does not fail
}

TEST_F(MenuElementsGl, TextRecordsAreAnchoredFromWordsZeroAndOne) {
    MenuTextRecord r;
    r.textKey = "no_such_key";
    r.fontName = "no_such_font";
    r.layout.words[kLayoutTextX] = -30;
    r.layout.words[kLayoutTextY] = 12;
    r.layout.words[kLayoutTextWrapWidth] = 300;
    r.layout.words[kLayoutZ] = 6;
    r.layout.setScale(2.5f);
    r.layout.words[kLayoutTextAlign] = kAlignCentre;
    r.layout.words[kLayoutTextId] = 17;
    r.layout.words[kLayoutVisible] = 0;
    r.layout.words[kLayoutVerticalAnchor] = 5;
    r.layout.words[kLayoutHorizontalAnchor] = 1;
    MenuTextElement e(&menu, r);
    EXPECT_EQ(e.x, 994);
    EXPECT_EQ(e.y, 780);
    // Only the position and anchor words of r change in this loop, so the other values set above
    // still apply to each element built here.
    for (const AnchorCase& c : kAnchorCases) {
        r.layout.words[kLayoutTextX] = c.x;
        r.layout.words[kLayoutTextY] = c.y;
        r.layout.words[kLayoutVerticalAnchor] = c.vertical;
        r.layout.words[kLayoutHorizontalAnchor] = c.horizontal;
        const MenuTextElement placed(&menu, r);
        EXPECT_EQ(placed.x, c.px) << c.x << "," << c.y << " anchors " << c.vertical << "/" << c.horizontal;
        EXPECT_EQ(placed.y, c.py) << c.x << "," << c.y << " anchors " << c.vertical << "/" << c.horizontal;
    }
    EXPECT_EQ(e.wrapWidth, 300);
    EXPECT_EQ(e.textZ, 6);
    EXPECT_EQ(e.z, 6);
    EXPECT_FLOAT_EQ(e.scale, 2.5f);
    EXPECT_EQ(e.id, 17);
    EXPECT_EQ(e.visible, 0);
    // A font name that is not found still yields a font object, and the record's alignment is
    // stored on that object rather than on the element.
    ASSERT_NE(e.font, nullptr);
    EXPECT_EQ(e.font->getAlignFlags(), static_cast<u32>(kAlignCentre));
    // No entry and no font: nothing to draw, and drawing is safe.
    EXPECT_TRUE(e.text.empty());
    // The record made the element hidden, so it is switched on first; otherwise the draw would not
    // stand for that of a visible text.
    e.visible = 1;
    e.draw();
}

TEST_F(MenuElementsGl, PercentLInAPictureNameTakesTheLanguageSetting) {
    TempDir saves;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldValue = old ? old : "";
    // Must come before loadSettings, so that the settings are looked up in the temporary directory
    // and not in the home of whoever runs the test.
    setenv("XDG_DATA_HOME", saves.path().c_str(), 1);
    loadSettings();
    settingValue(kSettingLanguage) = 2; // German
    MenuSpriteElement e(&menu, spriteAt("menutest/pic_%l", 0, 0, 3, 0));
    // The name is resolved while the element is constructed, so the settings can go before the
    // checks. Clearing the pointer keeps later tests from using the deleted object.
    delete settings;
    settings = nullptr;
    // The environment is put back before the first ASSERT, which would return from the test and
    // leave the variable pointing at this test's directory.
    if (old) setenv("XDG_DATA_HOME", oldValue.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    auto* sprite = dynamic_cast<Sprite*>(e.picture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture_->name, "menutest/pic_de");
    // Of the archive's pictures only pic_de is 4 pixels wide, so this shows that its file was
    // really loaded and not merely named.
    EXPECT_EQ(sprite->texture_->width, 4);
}

TEST_F(MenuElementsGl, DisablingHidesAPictureButHidingDoesNot) {
    MenuSpriteElement e(&menu, spriteAt("menutest/red", 0, 0, 3, 0));
    // setVisible changes the element's own flag and leaves the picture's alone, while setEnabled
    // passes its value on to the picture.
    e.setVisible(false);
    EXPECT_EQ(e.picture->visible_, 1);
    e.setEnabled(false);
    EXPECT_EQ(e.picture->visible_, 0);
    EXPECT_EQ(e.enabled, 0);
    e.setEnabled(true);
    EXPECT_EQ(e.picture->visible_, 1);
    // The record's visible word gives the picture's start.
    MenuSpriteRecord hidden = spriteAt("menutest/red", 0, 0, 3, 0);
    hidden.layout.words[kLayoutVisible] = 0;
    // The temporary element lives until the comparison is finished, so reading through its picture
    // is valid here.
    EXPECT_EQ(MenuSpriteElement(&menu, hidden).picture->visible_, 0);
    // A record without an image makes no picture and keeps id -1.
    MenuSpriteElement none(&menu, spriteAt("", 0, 0, 3, 0));
    EXPECT_EQ(none.picture, nullptr);
    // The record carries id 3, but it is not taken over when there is no image. The two calls
    // below must then cope with a null picture.
    EXPECT_EQ(none.id, -1);
    none.setEnabled(false);
    none.draw();
}

TEST_F(MenuElementsGl, TextsComeFromTheTextStoreOrThePageCounter) {
    // The built game's own archive holds the demo texts and fonts.
    closeArchive();
    setArchivePath("data.bin");
    LocalizationManager::getInstance()->loadLanguage(0);
    MenuTextRecord r;
    r.textKey = "game_title";
    r.fontName = "font_main_white";
    r.layout.words[kLayoutVisible] = 1;
    MenuTextElement title(&menu, r);
    EXPECT_EQ(title.text, "Dravolin");
    r.textKey = "ACHIEVEMENT_PAGE3";
    // The counter is not the page number: page 1 shows 6/7, pages 2 to 6 show 1/7 to 5/7, and page
    // 7 shows 7/7.
    EXPECT_EQ(MenuTextElement(&menu, r).text, "2/7");
    // The text store is a singleton, so it is dropped here to keep the loaded language out of
    // later tests.
    LocalizationManager::deleteInstance();
}

TEST_F(MenuElementsGl, MissingPicturesFontsAndAnimationsAreDrawnEmpty) {
    // The built game's archive for a text that exists; every file the menu names is missing.
    closeArchive();
    setArchivePath("data.bin");
    LocalizationManager::getInstance()->loadLanguage(0);
    MenuDescription d;
    d.backgroundImage = "menutest/no_background";
    d.sprites.allocate(2);
    d.sprites[0] = spriteAt("menutest/no_picture", 100, 100, 3, 0);
    d.sprites[1] = spriteAt("menutest/no_animation.bin", 300, 100, 3, 0);
    d.sprites[1].layout.words[kLayoutSpriteAnimated] = 1;
    d.texts.allocate(1);
    d.texts[0].textKey = "game_title";
    d.texts[0].fontName = "no_such_font";
    d.texts[0].layout.words[kLayoutVisible] = 1;
    {
        EntityMenu shown("missing.bin", d, false);
        // The background is held apart from the list, so two sprites and one text make three.
        // Sprites come before texts, which is what the static_cast of element 2 below relies on.
        ASSERT_EQ(shown.elements.size(), 3u);
        EXPECT_EQ(static_cast<MenuTextElement*>(shown.elements[2])->text, "Dravolin");
        for (int frame = 0; frame < 3; ++frame) {
            testgl::beginFrame();
            // flushedQuads is a running total, so each frame is measured as a difference, taken
            // after the flush that sends its quads. Three frames show that the missing files
            // behave alike on every draw.
            const u64 before = spriteBatch->flushedQuads();
            shown.draw();
            spriteBatch->flush();
            // Two quads: the background and the picture show the missing-image stand-in; the
            // animation and the text without glyphs add nothing.
            EXPECT_EQ(spriteBatch->flushedQuads() - before, 2u) << frame;
        }
    }
    LocalizationManager::deleteInstance();
}

TEST_F(MenuElementsGl, MenuDrawsItsBackgroundUnderItsPictures) {
    MenuDescription d;
    d.backgroundImage = "menutest/blue";
    d.sprites.allocate(1);
    d.sprites[0] = spriteAt("menutest/red", 512, 384, 3, 0);
    EntityMenu shown("shown.bin", d, false);
    ASSERT_NE(shown.background, nullptr);
    ASSERT_EQ(shown.elements.size(), 1u);
    testgl::beginFrame();
    shown.draw();
    spriteBatch->flush();
    // The 64 x 64 background is centred on the screen, the 8 x 8 picture over its middle.
    const testgl::Pixel centre = testgl::readPixel(512, 384);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 0);
    // The blue square spans 480 to 544 across and 352 to 416 down, so this point is inside it and
    // well clear of the small red picture.
    const testgl::Pixel back = testgl::readPixel(490, 370);
    EXPECT_EQ(back.r, 0);
    EXPECT_EQ(back.b, 255);
    const testgl::Pixel outside = testgl::readPixel(100, 100);
    EXPECT_EQ(outside.b, 0);
}

TEST_F(MenuElementsGl, EachElementIsDrawnOverTheOnesBeforeIt) {
    // The batch draws its textures in the order of their first use: the red picture's texture
    // is first used before the blue one, yet the second red picture, after the blue one in the
    // list, is drawn over it (as a small button's caption over its picture).
    MenuDescription d;
    // If quads were simply grouped by texture, both red pictures would be drawn first and the blue
    // one would cover the centre. Sprites are centred on their position, so blue reaches (490,
    // 370) while the second red covers only 508 to 516 by 380 to 388.
    d.sprites.allocate(3);
    d.sprites[0] = spriteAt("menutest/red", 100, 100, 3, 0);
    d.sprites[1] = spriteAt("menutest/blue", 512, 384, 3, 0);
    d.sprites[2] = spriteAt("menutest/red", 512, 384, 3, 0);
    EntityMenu shown("order.bin", d, false);
    ASSERT_EQ(shown.elements.size(), 3u);
    testgl::beginFrame();
    shown.draw();
    spriteBatch->flush();
    const testgl::Pixel centre = testgl::readPixel(512, 384);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 0);
    const testgl::Pixel blue = testgl::readPixel(490, 370);
    EXPECT_EQ(blue.b, 255);
    const testgl::Pixel first = testgl::readPixel(100, 100);
    EXPECT_EQ(first.r, 255);
}

TEST_F(MenuElementsGl, BackgroundFadesOutOverItsFrames) {
    MenuDescription d;
    d.backgroundImage = "menutest/blue";
    d.backgroundFade = 4;
    d.backgroundDuration = 8;
    MenuBackgroundElement b(&menu, d);
    int blue[9];
    // Nine draws cover frames 0 to 8, each draw advancing the background's own counter by one.
    // With a fade of 4 and a duration of 8, frame 2 has alpha 2 / 4, frame 4 is opaque, frame 6
    // has (8 - 6) / 4 and frame 8 is gone. The tolerance of 2 allows for rounding 127.5.
    for (int& value : blue) {
        testgl::beginFrame();
        b.draw();
        spriteBatch->flush();
        value = testgl::readPixel(512, 384).b;
    }
    EXPECT_EQ(blue[0], 0);
    EXPECT_NEAR(blue[2], 127, 2);
    EXPECT_EQ(blue[4], 255);
    EXPECT_NEAR(blue[6], 127, 2);
    EXPECT_EQ(blue[8], 0);
    EXPECT_EQ(b.frame, 9);
    // The fade works through a global colour, which must be opaque again afterwards or whatever is
    // drawn next would be faded too.
    EXPECT_EQ(currentColor.alpha, 255);
}

TEST_F(MenuElementsGl, StartScreenFinishesOnTheReleaseAnywhere) {
    MenuContext ctx("");
    ctx.loadStep = 0;
    ctx.changeState(kContextLoading);
    // Two updates carry the context from loading to paused. It does not start running by itself,
    // so the test changes the state below.
    ctx.update();
    ctx.update();
    ASSERT_EQ(ctx.state, kContextPaused);
    ASSERT_NE(ctx.startScreen, nullptr);
    EXPECT_EQ(ctx.xmlMenu_, nullptr);
    ctx.changeState(kContextRunning);

    testgl::beginFrame();
    ctx.drawInterface();
    spriteBatch->flush();
    const testgl::Pixel middle = testgl::readPixel(512, 384);
    EXPECT_EQ(middle.r, 250);
    EXPECT_EQ(middle.g, 200);
    EXPECT_EQ(testgl::readPixel(10, 10).r, 0);

    // A press alone changes nothing.
    TouchRegistry::touchDown(1000, 700);
    ctx.update();
    EXPECT_EQ(ctx.state, kContextRunning);
    TouchRegistry::touchUp(1000, 700);
    // The release only sets the flag at once; the context acts on it in its next update, which is
    // why the state is checked after one more.
    EXPECT_EQ(ctx.startScreen->tapped, 1);
    ctx.update();
    EXPECT_EQ(ctx.state, kContextFinished);
    EXPECT_EQ(ctx.getNextIndex(), 1);
}

TEST_F(MenuElementsGl, TextsAtTheEdgesOfTheIntRangeDrawWithoutOverflow) {
    // A menu file may place a text anywhere an int reaches, in any alignment; the pen that
    // walks from there along the glyphs must not overflow.
    closeArchive();
    setArchivePath("data.bin");
    LocalizationManager::getInstance()->loadLanguage(0);
    struct Case {
        s32 x, y;
        s32 align;
    };
    // Each alignment moves the pen differently from the start x, so both ends of the range are
    // tried. INT_MAX - 3 starts within the range but would pass its end after a few pixels of
    // glyphs.
    const Case cases[] = {
        {INT_MAX, INT_MAX, kAlignLeft}, {INT_MIN, INT_MIN, kAlignCentre}, {INT_MIN, 0, kAlignRight},
        {INT_MAX - 3, 0, kAlignCentre}, {INT_MIN, INT_MAX, kAlignLeft},
    };
    for (const Case& c : cases) {
        MenuTextRecord r;
        r.textKey = "game_title";
        r.fontName = "font_main_white";
        r.layout.words[kLayoutTextX] = c.x;
        r.layout.words[kLayoutTextY] = c.y;
        r.layout.words[kLayoutTextAlign] = c.align;
        r.layout.words[kLayoutVisible] = 1;
        MenuTextElement e(&menu, r);
        // An empty text would have no glyphs to walk along, and the draw below would then prove
        // nothing. No pixel is checked: signed overflow is undefined behaviour, which shows up in
        // a run with a sanitizer.
        ASSERT_EQ(e.text, "Dravolin");
        e.draw();
        spriteBatch->flush();
    }
    LocalizationManager::deleteInstance();
}
