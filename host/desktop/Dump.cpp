/*
 * Turns the live state of the engine and the game into one JSON text. A state dump first walks the
 * running scene's node tree and sets that text aside, then streams the counters, globals,
 * key-value store, audio, host calls and log lines through a second writer, and splices the scene
 * in last. Two recursive helpers do the nested parts, one for engine values and one for nodes. Two
 * memory probes supply figures that are written only on request.
 */
#include "host/desktop/Dump.h"

#include <malloc.h>  // mallinfo2: the heap in use, for leak checks

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Classes/GlobalVariables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/jni/HostBridge.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "host/desktop/JsonWriter.h"

namespace spotdiff {
namespace {

using engine::Value;

// Writes one value at the writer's current place, so inside an object the caller must have given
// the key first. Vectors and maps recurse, and map entries come out in the order the container
// iterates them.
void writeValue(JsonWriter& w, const Value& v) {
    switch (v.getType()) {
        case Value::Type::Null:
            w.null();
            break;
        case Value::Type::Bool:
            w.value(v.asBool());
            break;
        case Value::Type::Int:
            w.value(v.asInt());
            break;
        case Value::Type::Float:
            w.value(v.asFloat());
            break;
        case Value::Type::Double:
            w.value(v.asDouble());
            break;
        case Value::Type::String:
            w.value(v.asString());
            break;
        case Value::Type::Vector:
            w.beginArray();
            for (const Value& e : v.asValueVector()) writeValue(w, e);
            w.endArray();
            break;
        case Value::Type::Map:
            w.beginObject();
            for (const auto& [k, e] : v.asValueMap()) {
                w.key(k);
                writeValue(w, e);
            }
            w.endObject();
            break;
    }
}

// Needs a non-null node: the root and a transition's scenes are tested by the callers, children
// are not. It recurses once per level, so stack use grows with the depth of the tree.
void writeNode(JsonWriter& w, const engine::Node* node) {
    using namespace engine;
    w.beginObject();
    w.key("type").value(node->typeName());
    w.key("class");
    if (const char* cls = node->gameClassName())
        w.value(cls);
    else
        w.null();
    w.key("tag").value(node->getTag());
    w.key("z").value(node->getLocalZOrder());
    w.key("x").value(node->getPositionX());
    w.key("y").value(node->getPositionY());
    w.key("anchorX").value(node->getAnchorPoint().x);
    w.key("anchorY").value(node->getAnchorPoint().y);
    w.key("scaleX").value(node->getScaleX());
    w.key("scaleY").value(node->getScaleY());
    w.key("rotation").value(node->getRotation());
    w.key("width").value(node->getContentSize().width);
    w.key("height").value(node->getContentSize().height);
    w.key("opacity").value(int(node->getOpacity()));
    w.key("visible").value(node->isVisible());
    // The content rectangle, placed at the node's own origin, goes through the node-to-world
    // transform. Unlike x and y above, the box therefore includes what the node's ancestors do to
    // it.
    Rect box = Rect(Vec2(), node->getContentSize());
    box = node->getNodeToWorldTransform().applyToRect(box);
    w.key("bbox")
        .beginArray()
        .value(box.origin.x)
        .value(box.origin.y)
        .value(box.size.width)
        .value(box.size.height)
        .endArray();
    w.key("actions").value(static_cast<long>(node->getNumberOfRunningActions()));
    w.key("paused").value(node->isPaused());
    // These fields land directly among the node's own keys, while those from describeState get an
    // object of their own. The writer does not look for duplicates, so a field named like a key
    // above, such as "x", would appear twice.
    Node::DumpFields fields;
    node->describeFields(fields);
    for (const auto& [k, v] : fields) writeValue(w.key(k), v);
    Node::DumpFields state;
    node->describeState(state);
    w.key("state").beginObject();
    for (const auto& [k, v] : state) writeValue(w.key(k), v);
    w.endObject();
    // Both keys are written for every transition, with null where a scene is absent, so a missing
    // scene can be told from a node that is no transition.
    if (auto* t = dynamic_cast<const Transition*>(node)) {
        w.key("outgoing");
        if (t->getOutScene())
            writeNode(w, t->getOutScene());
        else
            w.null();
        w.key("incoming");
        if (t->getInScene())
            writeNode(w, t->getInScene());
        else
            w.null();
    }
    w.key("children").beginArray();
    for (const Node* child : node->getChildren()) writeNode(w, child);
    w.endArray();
    w.endObject();
}

// Present when a sanitizer's allocator runs the heap (its own count of live bytes).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

// The process's resident set size in KiB from /proc/self/status, or -1 where there is none.
long residentKB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // rfind at position 0 is a starts-with test. For "VmRSS:   20480 kB", stol gets the text after
    // the six-character label, skips the blanks and stops before the unit, giving 20480. When the
    // file cannot be opened, the first getline fails and the result is -1.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Bytes the program holds on the heap now, in KiB. Unlike the resident size it does not
// move with the allocator's caches (a sanitizer's quarantine holds hundreds of MB).
long heapKB() {
    // A weak symbol that nothing defines has a null address, so this tells at run time whether the
    // sanitizer's counter is linked in. Calling it without the test would crash an ordinary build.
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

}  // namespace

// A null node gives the JSON text null, so the result is a complete JSON value either way and can
// be handed to raw().
std::string dumpNode(const engine::Node* node) {
    JsonWriter w;
    if (node)
        writeNode(w, node);
    else
        w.null();
    return w.str();
}

std::string dumpState() {
    using namespace engine;
    Director* d = Director::getInstance();
    // The scene first: describing it measures labels laid out lazily, and what that reports
    // (a damaged font) then reaches this dump's log rather than the next one's.
    const std::string scene = dumpNode(d->getRunningScene());
    JsonWriter w;
    w.beginObject();
    w.key("frame").value(static_cast<long long>(d->getTotalFrames()));
    w.key("time").value(d->getTotalTime());
    w.key("window")
        .beginObject()
        .key("width")
        .value(d->getWinSize().width)
        .key("height")
        .value(d->getWinSize().height)
        .endObject();
    // What is alive right now, for leak checks over long sessions.
    w.key("engine")
        .beginObject()
        .key("liveNodes")
        .value(Node::liveCount())
        .key("liveTextures")
        .value(static_cast<long long>(Texture::liveCount()))
        .key("cachedTextures")
        .value(static_cast<long long>(TextureCache::shared().count()))
        .endObject();
    // Differs from run to run, so only on request: dumps stay byte-identical by default.
    if (const char* memory = std::getenv("SPOTDIFF_DUMP_MEMORY"); memory && *memory == '1') {
        // Only the variable's first character is tested: "1" and "10" both add these keys, while
        // an unset or empty variable or "0" leaves them out.
        w.key("rssKB").value(residentKB());
        w.key("heapKB").value(heapKB());
    }

    w.key("globals").beginObject();
    for (const auto& [name, v] : globalVariablesForDump()) {
        w.key(name);
        writeValue(w, v);
    }
    w.endObject();

    w.key("store").beginObject();
    for (const auto& [k, v] : KeyValueStore::shared().entries()) {
        w.key(k);
        writeValue(w, v);
    }
    w.endObject();

    AudioEngine& audio = AudioEngine::getInstance();
    w.key("audio").beginObject();
    w.key("music");
    // With no music the key stays, holding null, and the music volume is then not reported at all.
    if (const auto& m = audio.music()) {
        w.beginObject()
            .key("file")
            .value(m->file)
            .key("loop")
            .value(m->loop)
            .key("volume")
            .value(audio.getBackgroundMusicVolume())
            .key("state")
            .value(playStateName(m->state))
            .endObject();
    } else {
        w.null();
    }
    w.key("effectsVolume").value(audio.getEffectsVolume());
    w.key("effects").beginArray();
    for (const EffectState& e : audio.effects()) {
        w.beginObject()
            .key("id")
            .value(e.id)
            .key("file")
            .value(e.file)
            .key("loop")
            .value(e.loop)
            .key("state")
            .value(playStateName(e.state))
            .endObject();
    }
    w.endArray();
    w.key("events").beginArray();
    for (const AudioEvent& e : audio.events()) {
        // An event's file, id and value are optional. An absent one leaves its key out instead of
        // giving null, so a reader must test for the key.
        w.beginObject().key("frame").value(static_cast<long long>(e.frame)).key("op").value(e.op);
        if (e.file) w.key("file").value(*e.file);
        if (e.id) w.key("id").value(*e.id);
        if (e.value) w.key("value").value(*e.value);
        w.endObject();
    }
    w.endArray();
    w.endObject();

    w.key("host").beginArray();
    for (const HostCallRecord& c : HostBridge::recordedCalls()) {
        w.beginObject()
            .key("frame")
            .value(static_cast<long long>(c.frame))
            .key("class")
            .value(c.className)
            .key("method")
            .value(c.method)
            .key("signature")
            .value(c.signature)
            .key("args")
            .beginArray();
        for (const std::string& a : c.args) w.value(a);
        w.endArray().endObject();
    }
    w.endArray();

    w.key("log").beginArray();
    for (const std::string& line : Log::lines()) w.value(line);
    w.endArray();

    // The scene is already JSON, so raw() copies it; value() would escape it into one long string.
    w.key("scene").raw(scene);
    w.endObject();
    return w.str();
}

}  // namespace spotdiff
