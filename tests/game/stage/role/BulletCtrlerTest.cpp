/*
 * Tests a role's magazine and the row of images that draws it above the role. The magazine tests
 * arm a role through the fixture, shoot with OnFire and let scene time pass, so one timer is seen
 * both as the pause between shots and as the reload after the last bullet. When that reload ends a
 * hunter's magazine fills by itself, while an escaper's stays empty until SetBullet is called. The
 * panel tests load the AI role template instead, because the images and their sprites come from
 * it, and compare the sprites with the count set on the magazine.
 */
#include "game/stage/role/BulletCtrler.h"

#include "tests/game/stage/support/GunFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/hud/BulletPanel.h"
#include "game/stage/hud/HeadPanel.h"
#include "framework/core/res/ResMgr.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::PlayStage::testing {
namespace {

class BulletCtrlerTest : public GunFixture {
protected:
    // Fires n shots, each as soon as the cooldown of the one before has run out.
    void FireAll(BulletCtrler& magazine, int n) {
        for (int i = 0; i < n; ++i) {
            // The 300 frames are an upper bound: a timer that never stops then fails at the shot
            // below instead of hanging the test. A failed ASSERT leaves just this helper, and the
            // calling test goes on.
            for (int f = 0; f < 300 && magazine.timer.isRunning(); ++f) StepFrames(1);
            ASSERT_TRUE(magazine.OnFire()) << "shot " << i;
        }
    }
};

TEST_F(BulletCtrlerTest, AShotIsRefusedWithoutAGunWhenEmptyAndWhileCooling) {
    struct Case {
        const char* name;
        bool withCard;
        int bullets;     // set before the first try
        bool fireFirst;  // one shot first, so the cooldown runs
    };
    // Each row leaves a single reason to refuse: no card although 4 bullets are set, no bullets
    // although the gun is there, or a running cooldown with 3 bullets left.
    const Case cases[] = {
        {"without a gun card", false, 4, false},
        {"with an empty magazine", true, 0, false},
        {"while the cooldown runs", true, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Armed a = ArmedRole(Lineup::Escaper, 1, 3, {0, 0, 0}, c.withCard);
        BulletCtrler& magazine = a.magazine();
        magazine.SetBullet(c.bullets);
        if (c.fireFirst) ASSERT_TRUE(magazine.OnFire());
        // Both values are taken after the optional first shot, so the third row compares with 3
        // bullets and a running timer. A refused shot must neither spend a bullet nor start or
        // stop the timer.
        const int before = magazine.bullet.Value();
        const bool running = magazine.timer.isRunning();
        EXPECT_FALSE(magazine.OnFire());
        EXPECT_EQ(magazine.bullet.Value(), before);
        EXPECT_EQ(magazine.timer.isRunning(), running);
        a.role->Owner().SetActive(false);
    }
}

TEST_F(BulletCtrlerTest, AHunterFiresFourShotsACooldownApartThenReloadsAndIsFullAgain) {
    // The two numbers are the card's cooldown, 1 s, and the gun's reload time, 3 s, as the
    // countdowns below show.
    Armed h = ArmedRole(Lineup::Hunter, 1, 3);
    BulletCtrler& magazine = h.magazine();
    EXPECT_EQ(magazine.role, h.role);
    ASSERT_TRUE(magazine.model);
    ASSERT_EQ(magazine.bullet.Value(), BulletCtrler::maxBullet);
    for (int shot = 0; shot < 4; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        ASSERT_TRUE(magazine.OnFire());
        EXPECT_EQ(magazine.bullet.Value(), 3 - shot);
        // The fourth shot empties the magazine and starts the reload in place of the cooldown, so
        // the one-second checks below don't hold for it.
        if (shot == 3) break;
        EXPECT_FLOAT_EQ(magazine.timer.countdown(), 1) << "a shot that leaves bullets starts the card's cooldown";
        AdvanceSeconds(0.9);
        EXPECT_FALSE(magazine.OnFire()) << "0.9 s after a shot";
        // Together with the 0.9 s above this makes 1.05 s, just past the cooldown of 1 s, so the
        // next round can shoot.
        AdvanceSeconds(0.15);
    }
    EXPECT_FLOAT_EQ(magazine.timer.countdown(), 3) << "the last shot starts the gun's reload time";
    // Stops short of the 3 s reload to show that the bullets come at its end and not bit by bit;
    // the further 0.15 s makes 3.05 s and crosses it.
    AdvanceSeconds(2.9);
    EXPECT_EQ(magazine.bullet.Value(), 0);
    EXPECT_FALSE(magazine.OnFire());
    AdvanceSeconds(0.15);
    EXPECT_EQ(magazine.bullet.Value(), 4) << "the hunter's magazine refills when the reload ends";
    EXPECT_TRUE(magazine.OnFire());
}

TEST_F(BulletCtrlerTest, OnlyTheHuntersMagazineRefillsByItself) {
    for (Lineup side : {Lineup::Hunter, Lineup::Escaper}) {
        SCOPED_TRACE(side == Lineup::Hunter ? "hunter" : "escaper");
        Armed a = ArmedRole(side, 1, 3);
        FireAll(a.magazine(), 4);
        // Longer than the 3 s reload, so the timer has stopped for both sides and the count alone
        // tells them apart.
        AdvanceSeconds(3.1);
        EXPECT_FALSE(a.magazine().timer.isRunning());
        EXPECT_EQ(a.magazine().bullet.Value(), side == Lineup::Hunter ? 4 : 0);
        a.role->Owner().SetActive(false);
    }
}

TEST_F(BulletCtrlerTest, AnEscaperThatLoadsIsFullAtOnceButFiresOnlyWhenTheReloadEnds) {
    Armed e = ArmedRole(Lineup::Escaper, 1, 3);
    BulletCtrler& magazine = e.magazine();
    FireAll(magazine, 4);
    AdvanceSeconds(1);
    // Loading 1 s into the reload fills the count from 0 to 4 but leaves the timer running. OnFire
    // asks for both, so it refuses until the 2.1 s below bring the total to 3.1 s.
    magazine.SetBullet();
    EXPECT_EQ(magazine.bullet.Value(), 4);
    EXPECT_FALSE(magazine.OnFire()) << "the reload still runs";
    AdvanceSeconds(2.1);
    EXPECT_TRUE(magazine.OnFire());
    EXPECT_EQ(magazine.bullet.Value(), 3);
}

TEST_F(BulletCtrlerTest, SetBulletClampsToTheMagazine) {
    Armed e = ArmedRole(Lineup::Escaper);
    // Pairs of the number given and the number kept: 7 is cut to 4, -1 is raised to 0, and the
    // numbers from 0 to 4 stay as they are.
    const std::pair<int, int> cases[] = {{7, 4}, {-1, 0}, {2, 2}, {0, 0}, {4, 4}};
    for (auto [given, kept] : cases) {
        e.magazine().SetBullet(given);
        EXPECT_EQ(e.magazine().bullet.Value(), kept) << given;
    }
    // Starting from 1 makes the filling visible: SetBullet without an argument goes to the full 4.
    e.magazine().SetBullet(1);
    e.magazine().SetBullet();
    EXPECT_EQ(e.magazine().bullet.Value(), 4);
}

TEST_F(BulletCtrlerTest, AGunWithoutAReloadTimeOfItsOwnReloadsInThreeSeconds) {
    auto cfg = std::make_shared<Config::ItemCard::Gun>();
    cfg->id = "1003";
    cfg->type = "RPG";
    // With no cooldown and no reload time set in the config, the countdown checked at the end has
    // to come from defaultReloadTime.
    cfg->cd = 0;
    Built b = BuildRole();
    b.role->gunCard = std::make_shared<ItemCard::Gun>();
    auto gun = std::make_shared<Model::ItemCard::Gun>();
    gun->config = cfg;
    gun->Init();
    // The card has its model before OnCreate runs, since that call binds the magazine to the gun,
    // as the assertion after it confirms.
    b.role->gunCard->model = gun;
    b.role->OnCreate(MakeModel(Lineup::Escaper));
    BulletCtrler& magazine = *b.role->bullet;
    ASSERT_EQ(magazine.model, gun);
    // With one bullet left the next shot is the last one, which starts the reload and not the
    // cooldown.
    magazine.SetBullet(1);
    ASSERT_TRUE(magazine.OnFire());
    EXPECT_FLOAT_EQ(magazine.timer.countdown(), BulletCtrler::defaultReloadTime);
}

// The head panel's row of the role template: hidden until the weapon shows, one image a slot.
class BulletPanelTest : public GunFixture {
protected:
    // The resource root and the class registry must be ready before a template is loaded, as its
    // components are created from the registered classes.
    BulletPanelTest() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterGameTypes(engine::ClassRegistry::Global());
    }
    Ref<RoleBase> FromTemplate(Lineup side, bool withCard) {
        Ref<engine::SceneObject> go = MgrBase::ResMgr::LoadInstan("Prefab/Stage/Role/AI");
        // A template that fails to load is reported with the logged errors, and an empty Ref goes
        // back. ASSERT can't be used in a function that returns a value, so the callers assert on
        // the result.
        EXPECT_TRUE(go) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
        if (!go) return {};
        Ref<RoleBase> role = go->GetComponent<RoleBase>();
        std::vector<std::shared_ptr<Model::ItemCard::Base>> cards;
        if (withCard) cards.push_back(GunCard(1, 3));
        role->OnCreate(std::make_shared<Role::Model>(0, true, Data::Role::Base::CreateSimple(0, "default"), Side(side),
                                                     std::move(cards)));
        return role;
    }
    // Reads the row from the first slot to the last: true where the image has the bullet sprite,
    // false for whatever else it shows.
    static std::vector<bool> Loaded(const BulletPanel& panel) {
        std::vector<bool> shown;
        for (const auto& image : panel.bullets) shown.push_back(image->sprite == panel.bOnSp);
        return shown;
    }
};

TEST_F(BulletPanelTest, TheRowFollowsTheMagazineOfAHunterWithAGun) {
    Ref<RoleBase> role = FromTemplate(Lineup::Hunter, true);
    ASSERT_TRUE(role);
    Ref<BulletPanel> panel = role->headPanel->bulletPanel;
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->bullets.size(), 4u);
    ASSERT_TRUE(panel->bOnSp);
    ASSERT_TRUE(panel->bOffSp);
    EXPECT_EQ(role->bullet->ui, panel);
    EXPECT_TRUE(panel->Owner().ActiveSelf()) << "the hunter's weapon shows at once, and its row with it";
    // Bullets fill the row from the front, so a count of 2 lights the first two slots and leaves
    // the last two off.
    role->bullet->SetBullet(2);
    EXPECT_EQ(Loaded(*panel), (std::vector<bool>{true, true, false, false}));
    role->bullet->SetBullet(0);
    EXPECT_EQ(Loaded(*panel), (std::vector<bool>{false, false, false, false}));
    role->bullet->SetBullet();
    EXPECT_EQ(Loaded(*panel), (std::vector<bool>{true, true, true, true}));
}

TEST_F(BulletPanelTest, TheRowStaysHiddenWithoutAGunAndForAnEscaperUntilItShowsTheWeapon) {
    Ref<RoleBase> bare = FromTemplate(Lineup::Hunter, false);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->headPanel->bulletPanel->Owner().ActiveSelf());
    EXPECT_FALSE(bare->bullet->ui);
    Ref<RoleBase> escaper = FromTemplate(Lineup::Escaper, true);
    ASSERT_TRUE(escaper);
    EXPECT_FALSE(escaper->headPanel->bulletPanel->Owner().ActiveSelf());
    // An escaper's gun is bound from the start, yet its row appears together with the weapon.
    escaper->ShowWeapon(true, "RPG", "1001");
    EXPECT_TRUE(escaper->headPanel->bulletPanel->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
