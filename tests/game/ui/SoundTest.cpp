/*
 * Checks which sounds can be heard as play, focus, the game clock and the player's switches
 * change. The fixture creates the game's sound objects and offers Heard, which lists the clips of
 * sources that are playing and not muted, so tests compare audible results instead of calls.
 * Sounds are started by direct requests, by signals, or by components spawned from markup. The
 * SoundHandler test does without the fixture and brings its own content.
 */
#include "engine/input/Input.h"
#include "engine/support/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UIWidget.h"
#include "game/kitchen/entities/PreparableEntity.h"
#include "game/ui/public/BGSoundIdHandler.h"
#include "game/ui/public/SwitchBindings.h"
#include "game/ui/sound/AudioComponent.h"
#include "game/ui/sound/SoundChannelManager.h"
#include "game/ui/sound/TapAudioComponent.h"
#include "game/ui/sound/categories/SoundHandler.h"
#include "game/ui/sound/players/AudioManager.h"
#include "support/Scene.h"

namespace corvane::test {

using namespace ui;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class SoundTest : public testing::Test {
protected:
    SoundTest() {
        Template<>("Sound.in-boot").Instantiate();
        // One frame lets the new sound objects start before a test plays anything.
        Step();
    }

    /// The names of the clips that can be heard.
    static std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const auto& source : FindObjectsOfType<AudioSource>()) {
            // A muted source can go on playing, so IsPlaying alone would also report clips that
            // nobody hears.
            if (source->IsPlaying() && !source->mute) names.push_back(source->clip->Name());
        }
        return names;
    }
};

TEST_F(SoundTest, PoolsGrowOnlyWhileTheyAreBusy) {
    // The five seconds in the loop header run after the check and let the sounds end. The second
    // round must then reuse the three channels of the first, so a fourth never appears.
    for (int round = 0; round < 2; ++round, RunFor(5)) {
        for (const auto id : {SFXSoundID::CrowdCheer, SFXSoundID::RaceWin, SFXSoundID::Fireworks}) {
            PlaySound(id);
        }
        EXPECT_THAT(Heard(), UnorderedElementsAre("crowd-cheer", "race-win", "fireworks"));
    }
    EXPECT_TRUE(FindObject("SFXSoundChannel3"));
    EXPECT_FALSE(FindObject("SFXSoundChannel4"));
}

TEST_F(SoundTest, EveryControlTapsOnce) {
    // Using a control already makes the tap sound, so the explicit request right after it must not
    // add a second one.
    Selectable::Used().Invoke(*Spawn<Button>());
    PlaySound(UISoundID::ButtonTap);
    EXPECT_THAT(Heard(), ElementsAre("tap"));
}

TEST_F(SoundTest, FocusAndAdsNeverOverruleTheSwitches) {
    PlayMusic(BGSoundID::ClansBg);
    // Two loops of the same clip run at once, so the checks below also notice if just one of them
    // comes back.
    for (int i = 0; i < 2; ++i)
        SoundChannel::PlaySound(kSfxGroup, AudioClip::LoadByName("frying"), true);
    SoundChannelManager::SetMusicON(false);
    SoundChannelManager::ApplySwitches();

    Frame::NotifyFocus(false);
    // Losing focus silences everything, yet the stored choice stays as the player left it.
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(Preferences::GetString("IsMusicON"), "False");
    Frame::NotifyFocus(true);
    Fire(ToggleBGMusicSignal{false});
    // Focus and the signal bring back the two loops but not the music, which is still switched
    // off.
    EXPECT_THAT(Heard(), ElementsAre("frying", "frying"));

    SoundChannelManager::SetMusicON(true);
    SoundChannelManager::SetSoundON(false);
    SoundChannelManager::ApplySwitches();
    PlaySound(SFXSoundID::FlyUp);
    Fire<kitchen::FoodDetail>();
    // The music requested at the start is audible again once its switch is on, while the two new
    // sounds and the loops stay silent.
    EXPECT_THAT(Heard(), ElementsAre("clans"));
}

TEST_F(SoundTest, AWorldWithNoMusicHasTheFirstWorlds) {
    Fire(ChangeWorldBGMSignal{3});
    EXPECT_THAT(Heard(), ElementsAre("map-3"));
    // World 4 has no music of its own and falls back to that of world 1, whereas world 3 has its
    // own clip.
    EXPECT_EQ(BGSoundIdHandler::GetLandingScreenBGSoundID(4), BGSoundID::World_1_LandingScreen);
}

TEST_F(SoundTest, CookingLoopsPausesWithTheClockAndEndsWithItsItem) {
    const auto patty = Spawn<kitchen::PreparableEntity>(
        R"(<PreparableEntity with="Ingredient ApplianceSoundEntitiy" preparationTime="5"
                             config="Pty" audioClipsList="frying ding"/>)");
    // One of the five seconds needed is done, so the first clip loops. It is still heard ten
    // seconds later, which a single play of a short clip would not be.
    patty->Prepare(1);
    RunFor(10);
    EXPECT_THAT(Heard(), ElementsAre("frying"));
    Fire<level::GameplayTimerStoppedSignal>();
    EXPECT_THAT(Heard(), IsEmpty());
    Fire<level::GameplayTimerStartedSignal>();
    // 1 + 5 passes the preparation time of 5, so the loop gives way to the second clip, the one
    // for a finished item.
    patty->Prepare(5);
    EXPECT_THAT(Heard(), ElementsAre("ding"));

    DestroyImmediate(patty->Object());
    // The first kitchen channel being available again shows that the destroyed item has released
    // it.
    EXPECT_EQ(SoundChannel::GetAvailableChannel(kKitchenGroup)->Name(), "KitchenChannel");
}

TEST_F(SoundTest, TakingFoodAwayEndsItsLoopButNotItsDoneSound) {
    // 1 of 5 leaves the food cooking with its loop on; 5 of 5 finishes it and starts the done
    // sound, which has to outlast the removal.
    for (const float cooked : {1.f, 5.f}) {
        const auto patty = Spawn<kitchen::PreparableEntity>(
            R"(<PreparableEntity with="Ingredient ApplianceSoundEntitiy" preparationTime="5"
                                 config="Pty" audioClipsList="frying ding"/>)");
        patty->Prepare(cooked);
        Fire(kitchen::RemovedEntityFromEntityData{patty->Object(), nullptr});
        EXPECT_EQ(Join(Heard(), " "), cooked < 5 ? "" : "ding");
    }
}

TEST_F(SoundTest, AnAudioComponentLeavesNoLoopBehind) {
    const auto hum = Spawn<AudioComponent>(
        R"(<AudioComponent audioClip="baking" audioGroup=" KitchenGroup " loop="true" playOnEnable="true"/>)");
    // playOnEnable has already started the loop, so this call must not start another. The spaces
    // around the group name in the markup must not matter either.
    hum->PlayAudio();
    EXPECT_THAT(Heard(), ElementsAre("baking"));
    DestroyImmediate(hum->Object());
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(SoundTest, PlayersCountOnlyPlayingTimeAndFollowTheirTypesSwitch) {
    const auto manager = AudioManager::Instance();
    const SoundInfo info{.clip = AudioClip::LoadByName("race"), .shouldContinuePlay = true};
    // A missing sound gives -1 and uses up no number: the first real player still gets 1.
    EXPECT_EQ(manager->Play(nullptr, AudioManager::kMusic), -1);
    EXPECT_EQ(manager->Play(&info, AudioManager::kMusic), 1);
    // 1.5 + 0.4 = 1.9 seconds are played by the next check and the clip is still heard; the 5
    // paused seconds do not count. Another 0.2 makes 2.1, and the player is gone.
    RunFor(1.5);
    Fire<PauseAudiosSignal>();
    RunFor(5);
    manager->ResumeSound(1);
    RunFor(0.4);
    EXPECT_THAT(Heard(), ElementsAre("race"));

    SoundChannelManager::SetMusicON(false);
    // With music off, the player is still created and tracked as number 2, but it cannot be heard.
    manager->Play(&info, AudioManager::kMusic);
    EXPECT_THAT(Heard(), IsEmpty());
    RunFor(0.2);
    EXPECT_FALSE(manager->Find(1));
    EXPECT_TRUE(manager->Find(2));
}

TEST(SoundHandler, IsSilentUntilItsOwnSwitchIsOn) {
    UseContent({{"Sounds/GlobalSoundData.json",
                 R"({"$type": "GlobalSoundDataStructure", "uiClips": {"ButtonClick": "tap"}})"}});
    const auto source = Spawn<AudioSource>(R"(<SoundHandler>
        <Field name="audioSources"><Item source="speaker" category="UI"/></Field>
        <AudioSource name="speaker"/><Object with="Button UISoundController" sound="none"
                                             UISoundController.sound="ButtonClick"/>
      </SoundHandler>)");
    Step();
    FindObjectOfType<Button>()->Click();
    EXPECT_FALSE(source->IsPlaying());
    // The handler starts switched off, which is why the first click was silent; the same click
    // after this call is heard.
    SoundHandler::Instance()->SwitchSound();
    FindObjectOfType<Button>()->Click();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundTest, TheSoundSwitchIsHeardOnlyWhenItEndsOn) {
    const auto toggle = Spawn<Toggle>("<Canvas><Switch/></Canvas>");
    BindSoundSwitch(*toggle);
    // The first tap turns the switch off and must itself stay silent; the second turns it on and
    // is heard once.
    for (const bool endsOn : {false, true}) {
        Input::InjectTap({0, 0});
        Step(4);
        EXPECT_EQ(SoundChannelManager::IsSoundON(), endsOn);
        EXPECT_EQ(Heard().size(), endsOn ? 1u : 0u);
    }
}

TEST_F(SoundTest, AWidgetWithATapSoundIsSilentWhileItDoesNotReact) {
    const auto widget = Spawn<UIWidget>(R"(<UIWidget with="TapAudioComponent" state="DISABLED"/>)");
    // The handler is called directly, so it is the component itself that has to respect the
    // widget's state.
    widget->GetComponent<TapAudioComponent>()->OnPointerClick({});
    EXPECT_THAT(Heard(), IsEmpty());
    widget->SetState(WidgetState::INTERACTIVE);
    widget->GetComponent<TapAudioComponent>()->OnPointerClick({});
    EXPECT_THAT(Heard(), ElementsAre("tap"));
}

}  // namespace corvane::test
