/*
 * Builds each animated background from the design constants. Create looks the name up in Builders,
 * lets the function found there add panels and spawners, and starts the result. Spawners are given
 * factories, not finished elements, and those factories reach the designs by reference. The
 * constants live as long as the program, which keeps the references valid.
 */
#include "themes/backgrounds/BackgroundTemplates.h"

#include <functional>
#include <map>

#include "themes/backgrounds/BubbleImage.h"
#include "themes/backgrounds/BubbleSpawner.h"
#include "themes/backgrounds/CircleImage.h"
#include "themes/backgrounds/CloudImage.h"
#include "themes/backgrounds/ConnectionSpawner.h"
#include "themes/backgrounds/DotImage.h"
#include "themes/backgrounds/LeafImage.h"
#include "themes/backgrounds/PhaseCircleImage.h"
#include "themes/backgrounds/RainDropFast.h"
#include "themes/backgrounds/RainDropSlow.h"
#include "themes/backgrounds/SnowFlake.h"
#include "themes/backgrounds/StarImage.h"

namespace themes::backgrounds {

namespace {

using platform::ui::Color;
using platform::ui::Curve;
using platform::ui::SpritePicture;

// Sizes are design units of the 1080 x 1920 screen; times in seconds.

const LeafImage::Design kLeaves{
    {{0.93f, 0.45f, 0.13f, 0.9f},
     {0.80f, 0.22f, 0.10f, 0.9f},
     {0.96f, 0.70f, 0.20f, 0.9f},
     {0.60f, 0.30f, 0.12f, 0.9f}},
    {{SpritePicture::Leaf, 90.0f, 120.0f}, {SpritePicture::LeafRound, 100.0f, 100.0f}},
    0.6f,
    1.2f,
    30.0f,
    2.0f,
    Curve::Smooth(),
    9.0f,
    200.0f};

const SnowFlake::Design kSnow{{1.0f, 1.0f, 1.0f, 0.85f},
                              20.0f,
                              60.0f,
                              8.0f,
                              16.0f,
                              20.0f,
                              60.0f,
                              2.0f,
                              4.0f,
                              Curve::Smooth()};

const PhaseCircleImage::Design kLightBars{
    {1.0f, 1.0f, 1.0f, 0.30f}, 60.0f, 300.0f, 700.0f, 150.0f, 350.0f, 160.0f, 80.0f};
// The same numbers as kLightBars except for the alpha, 0.14 against 0.30, so that the white bars
// stay faint on the dark panel. A change of size or time belongs in both.
const PhaseCircleImage::Design kDarkBars{
    {1.0f, 1.0f, 1.0f, 0.14f}, 60.0f, 300.0f, 700.0f, 150.0f, 350.0f, 160.0f, 80.0f};
const PhaseImage::Design kLightPhases{{{0.99f, 0.80f, 0.76f, 1.0f},
                                       {0.78f, 0.90f, 0.98f, 1.0f},
                                       {0.82f, 0.95f, 0.82f, 1.0f},
                                       {0.96f, 0.88f, 0.98f, 1.0f}},
                                      1.0f,
                                      4.0f,
                                      3.0f,
                                      Curve::Smooth()};
// Timing and curve match kLightPhases; only the colours differ.
const PhaseImage::Design kDarkPhases{{{0.22f, 0.06f, 0.20f, 1.0f},
                                      {0.06f, 0.10f, 0.26f, 1.0f},
                                      {0.04f, 0.20f, 0.20f, 1.0f},
                                      {0.20f, 0.08f, 0.10f, 1.0f}},
                                     1.0f,
                                     4.0f,
                                     3.0f,
                                     Curve::Smooth()};

const StarImage::Design kStars{{1.0f, 0.97f, 0.85f, 1.0f}, 16.0f, 48.0f, 1.5f, 3.0f};

const CircleImage::Design kCircles{{0.98f, 0.45f, 0.75f, 0.45f},
                                   {0.55f, 0.35f, 0.95f, 0.45f},
                                   {80.0f, 260.0f},
                                   {100.0f, 300.0f},
                                   {6.0f, 12.0f}};

// Sizes run from 20 to 70 and rise times from 6 to 12 s. BubbleImage shortens the time by size /
// 70, so a bubble of 70 takes 6 s, one of 35 takes 9 s and the smallest about 10.3 s; the full 12
// s is not reached.
const BubbleImage::Design kBubbles{{0.85f, 0.97f, 1.0f, 0.75f},
                                   20.0f,
                                   70.0f,
                                   6.0f,
                                   12.0f,
                                   Curve({{0.0f, 0.0f}, {0.5f, 0.42f}, {1.0f, 1.0f}}),
                                   Curve::Smooth()};
// The upper group size is excluded when drawn, so a group has 2 to 5 bubbles.
const BubbleSpawner::Design kBubbleGroups{2, 6, 20.0f, 120.0f};

const DotImage::Design kDots{14.0f, {1.0f, 1.0f, 1.0f, 0.9f}, 80.0f, 1.0f};
const ConnectionSpawner::Design kConnections{300.0f, 100.0f, 3.0f, {1.0f, 1.0f, 1.0f, 0.55f}};

const CloudImage::Design kClouds{
    {1.0f, 1.0f, 1.0f, 0.35f},
    {{SpritePicture::Cloud, 520.0f, 260.0f}, {SpritePicture::CloudSmall, 360.0f, 220.0f}},
    40.0f,
    60.0f};
const RainDropFast::Design kFastRain{
    {0.80f, 0.90f, 1.0f, 0.5f}, 6.0f, 60.0f, 0.6f, 1.0f, 0.6f, 1.2f};
const RainDropSlow::Design kSlowRain{{0.85f, 0.93f, 1.0f, 0.8f},
                                     30.0f,
                                     50.0f,
                                     6.0f,
                                     10.0f,
                                     2.0f,
                                     16.0f,
                                     1.0f,
                                     1.5f,
                                     0.12f,
                                     0.5f,
                                     6.0f,
                                     {0.85f, 0.93f, 1.0f, 0.7f}};

// The factory keeps references to the context and the arguments, not copies, and may be called
// after Make has returned. Whatever is passed must therefore outlive the factory: use the
// constants above, not a temporary or a local.
template <typename T, typename... Args>
ElementPool::Factory Make(BackgroundContext& context, const Args&... args) {
    return [&context, &args...] { return std::make_unique<T>(context, args...); };
}

// Adds a plain Spawner; Underwater and Connections add their own spawner types instead.
void Spawn(AnimatedBackground& background, ElementPool::Factory element, double rate) {
    background.AddSpawner(
        std::make_unique<Spawner>(background.Context(), std::move(element), rate));
}

void Autumn(AnimatedBackground& b) {
    Spawn(b, Make<LeafImage>(b.Context(), kLeaves), 0.6);
}

void Winter(AnimatedBackground& b) {
    Spawn(b, Make<SnowFlake>(b.Context(), kSnow), 0.25);
}

void Phases(AnimatedBackground& b, const PhaseImage::Design& panel,
            const PhaseCircleImage::Design& bars) {
    b.AddPanel(panel);
    // One Shared object per background: the factory holds the pointer by value and hands the same
    // one to each bar it makes, while a second background gets its own.
    auto lanes = std::make_shared<PhaseCircleImage::Shared>();
    BackgroundContext& context = b.Context();
    // Written out because Make would capture the local lanes by reference and leave it dangling
    // once Phases returns. bars may be captured by reference, as it names kLightBars or kDarkBars,
    // which outlast the call.
    Spawn(
        b,
        [&context, &bars, lanes] {
            return std::make_unique<PhaseCircleImage>(context, bars, lanes);
        },
        0.8);
}

void NightTime(AnimatedBackground& b) {
    Spawn(b, Make<StarImage>(b.Context(), kStars), 0.15);
}

void FloatingCircles(AnimatedBackground& b) {
    Spawn(b, Make<CircleImage>(b.Context(), kCircles), 0.4);
}

void Underwater(AnimatedBackground& b) {
    b.AddSpawner(std::make_unique<BubbleSpawner>(
        b.Context(), Make<BubbleImage>(b.Context(), kBubbles), 1.2, kBubbleGroups));
}

void Connections(AnimatedBackground& b) {
    b.AddSpawner(std::make_unique<ConnectionSpawner>(
        b.Context(), Make<DotImage>(b.Context(), kDots), 0.32, kConnections));
}

void RainyDay(AnimatedBackground& b) {
    // Spawners draw in the order they are added, so the clouds lie behind both kinds of rain and
    // the slow drops in front.
    Spawn(b, Make<CloudImage>(b.Context(), kClouds), 3.0);
    Spawn(b, Make<RainDropFast>(b.Context(), kFastRain), 0.05);
    // Captured by value for the same reason as the lanes in Phases; kSlowRain needs no capture,
    // being a namespace constant.
    auto trail = std::make_shared<RainDropSlow::Shared>();
    BackgroundContext& context = b.Context();
    Spawn(
        b, [&context, trail] { return std::make_unique<RainDropSlow>(context, kSlowRain, trail); },
        1.5);
}

// The map is built at the first call and kept. It sorts by key, so Names() gives Autumn,
// Connections, Floating Circles and so on, not the order written here. Keys must match exactly,
// case and spaces included.
const std::map<std::string, std::function<void(AnimatedBackground&)>>& Builders() {
    static const std::map<std::string, std::function<void(AnimatedBackground&)>> kBuilders = {
        {"Autumn", Autumn},
        {"Winter", Winter},
        {"Phases Light", [](AnimatedBackground& b) { Phases(b, kLightPhases, kLightBars); }},
        {"Phases Dark", [](AnimatedBackground& b) { Phases(b, kDarkPhases, kDarkBars); }},
        {"Night Time", NightTime},
        {"Floating Circles", FloatingCircles},
        {"Underwater", Underwater},
        {"Connections", Connections},
        {"Rainy Day", RainyDay},
    };
    return kBuilders;
}

}  // namespace

std::vector<std::string> BackgroundTemplates::Names() {
    std::vector<std::string> names;
    for (const auto& [name, build] : Builders())
        names.push_back(name);
    return names;
}

// The background keeps references to all four services, so they must outlive it; the name is
// copied.
std::unique_ptr<AnimatedBackground> BackgroundTemplates::Create(const std::string& name,
                                                                Services services) {
    const auto builder = Builders().find(name);
    if (builder == Builders().end())
        return nullptr;
    auto background = std::make_unique<AnimatedBackground>(name, services.loop, services.tweens,
                                                           services.random, services.canvas);
    // Building comes before Start, which starts only the panels already added. The factories'
    // references to the context survive the return, as only the unique_ptr moves and the
    // background stays where it is.
    builder->second(*background);
    background->Start();
    return background;
}

}  // namespace themes::backgrounds
