// The one shader program of the GL ES 2 renderer: quads in pixel coordinates,
// a premultiplied tint per vertex, texels clamped to the quad's source
// rectangle (so a part of an atlas never bleeds in its neighbours, as in the
// software renderer). Solid quads use a white texel.
#pragma once

namespace engine {

class GlesProgram {
  public:
    // Attribute locations, bound before linking.
    static constexpr unsigned int kPosition = 0;  // vec2, target pixels (origin top-left)
    static constexpr unsigned int kTexCoord = 1;  // vec2, 0..1 of the texture
    static constexpr unsigned int kClamp = 2;     // vec4, u0 v0 u1 v1 the sample stays inside
    static constexpr unsigned int kColor = 3;     // vec4 of normalised bytes, premultiplied

    GlesProgram() = default;
    ~GlesProgram();  // the context must still be current
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Compiles and links in the current context; false (with one log line giving GL's
    // message) when it cannot.
    bool build();
    bool ready() const { return program_ != 0; }
    // Makes it current for a target of width x height pixels.
    void use(int width, int height) const;
    // The context was lost: forget the name without deleting it.
    void forget() { program_ = 0; }

  private:
    unsigned int program_ = 0;
    int scaleLocation_ = -1;
    int textureLocation_ = -1;
};

}  // namespace engine
