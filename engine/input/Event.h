// What a listener callback receives next to the touch or key: the node the
// listener belongs to, and a way to stop the event from reaching later listeners.
#pragma once

namespace engine {

class Node;

class Event {
  public:
    enum class Type { Touch, Key, Mouse };
    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    // The node of the listener being called; valid during the callback.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    // Later listeners are not asked (for touches: like swallowing, for this one event).
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

}  // namespace engine
