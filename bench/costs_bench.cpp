// What hostile or merely large input costs, where it used to grow without bound:
// scheduling, pausing and cancelling timers and updates for n targets, reordering
// n children, one frame drawing the largest particle effect a definition can ask
// for, a log line with a 1 MB argument, and posting to the main-thread queue past
// its cap. Per-operation figures at n = 100, 10,000 and 100,000 show the growth:
// flat for O(1) and O(log n), a hundredfold per step for quadratic work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>  // getpid: a folder of our own

#include "bench/BenchEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Plain targets: the scheduler only compares their addresses.
struct Target : Ref {};
std::vector<std::unique_ptr<Target>> targets(std::size_t n) {
    std::vector<std::unique_ptr<Target>> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(std::make_unique<Target>());
    return out;
}

// A scene being built: every target scheduled paused (outside the running scene), given
// an update, then resumed, then cancelled one by one as the scene goes away.
void BM_SchedulerTargets(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    auto owners = targets(n);
    for (auto _ : state) {
        RefPtr<Scheduler> s(Scheduler::create());
        for (auto& t : owners) s->pauseTarget(t.get());
        for (auto& t : owners) {
            s->schedule([](float) {}, t.get(), 0.1, Scheduler::kRepeatForever, 0, false, "tick");
            s->scheduleUpdate([](float) {}, t.get(), 0, false);
        }
        for (auto& t : owners) s->resumeTarget(t.get());
        s->update(1.0 / 60);
        for (auto& t : owners) s->unscheduleAllForTarget(t.get());
        benchmark::DoNotOptimize(s->timerCount());
    }
    state.counters["ns_per_target"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SchedulerTargets)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// n children added, each then moved to another z-order, as a level's right view is raised.
void BM_ReorderChildren(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RefPtr<Node> parent(Node::create());
        std::vector<Node*> children;
        children.reserve(n);
        for (int i = 0; i < n; ++i) {
            Node* child = Node::create();
            parent->addChild(child, i % 7);
            children.push_back(child);
        }
        for (Node* child : children) child->setLocalZOrder(child->getLocalZOrder() + 10);
        benchmark::DoNotOptimize(parent->getChildren().front());
        AutoreleasePool::getInstance().clear();
    }
    state.counters["ns_per_child"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReorderChildren)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One software frame of the particle effect from a definition of 10,000 particles of
// 4,000 points (cut to what a frame can draw when read), full after two seconds.
void BM_LargestParticleFrame(benchmark::State& state) {
    Log::setEchoToStderr(false);
    static const auto dir = std::filesystem::temp_directory_path() /
                            ("spotdiff-costs-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    if (!writePlist(Value(ValueMap{{"maxParticles", Value(10000)},
                                   {"startSize", Value(4000.0)},
                                   {"life", Value(10.0)},
                                   {"emissionRate", Value(100000.0)},
                                   {"speed", Value(0.0)}}),
                    (dir / "huge.plist").string())) {
        state.SkipWithError("cannot write the particle definition into the temporary folder");
        return;
    }
    engine::Engine::current()->freshDirector();
    Random::seed(1);
    Scene* scene = Scene::create();
    ParticleSystem* effect = ParticleSystem::create((dir / "huge.plist").string());
    effect->setPosition(512, 384);
    scene->addChild(effect);
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 120; ++i) Director::getInstance()->mainLoop(1.0 / 60);
    SoftwareRenderer renderer(1024, 768);
    for (auto _ : state) {
        renderer.clear({0, 0, 0, 255});
        renderer.draw(Director::getInstance()->buildDrawList());
        benchmark::DoNotOptimize(renderer.pixels());
    }
    state.counters["particles"] = double(effect->emitter().particleCount());
    engine::Engine::current()->freshDirector();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LargestParticleFrame)->Unit(benchmark::kMillisecond);

// The same definition as the engine would draw it if the reader let it through whole:
// what one frame cost before definitions were bounded (one iteration: tens of seconds).
void BM_UnboundedParticleFrame(benchmark::State& state) {
    ParticleEffectDef def;
    def.maxParticles = 10000;
    def.startSize = 4000.0f;
    def.life = 10.0f;
    def.emissionRate = 100000.0f;
    def.speed = 0.0f;
    Random::seed(1);
    ParticleEmitter emitter(def);
    for (int i = 0; i < 120; ++i) emitter.update(1.0f / 60);
    DrawList quads;
    emitter.appendQuads(quads, AffineTransform::translation(512, 384), 255);
    SoftwareRenderer renderer(1024, 768);
    for (auto _ : state) {
        renderer.clear({0, 0, 0, 255});
        renderer.draw(quads);
        benchmark::DoNotOptimize(renderer.pixels());
    }
    state.counters["particles"] = double(emitter.particleCount());
}
BENCHMARK(BM_UnboundedParticleFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// A log line whose argument is 1 MB (a host's ScaleMyView argument, say); kept bytes
// is what the log holds afterwards for each such line.
void BM_LogHugeLine(benchmark::State& state) {
    Log::setEchoToStderr(false);
    Log::clear();
    const std::string huge(1 << 20, 'x');
    for (auto _ : state) Log::write("ScaleMyView: cannot read '" + huge + "'");
    std::size_t kept = 0;
    for (const std::string& line : Log::lines()) kept += line.size();
    state.counters["kept_bytes_per_line"] = double(kept) / double(Log::lines().size());
    Log::clear();
}
BENCHMARK(BM_LogHugeLine)->Unit(benchmark::kMicrosecond);

// A host thread posting as fast as it can: a million posts with nothing running them.
void BM_MainThreadQueueFlood(benchmark::State& state) {
    Log::setEchoToStderr(false);
    for (auto _ : state) {
        MainThreadQueue queue;
        for (int i = 0; i < 1000000; ++i) queue.post([] {});
        state.counters["pending"] = double(queue.pendingCount());
        queue.clear();
    }
}
BENCHMARK(BM_MainThreadQueueFlood)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    bench::benchEngine();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
