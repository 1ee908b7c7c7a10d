/*
 * Turns a sprite frame into textured triangles for Qt Quick's scene graph, or passes it to a
 * SoftwareSpriteNode when the window renders in software. SetFrame stores the frame and present
 * requests a repaint; the scene graph then calls updatePaintNode, which counts the quads per
 * picture, sizes the vertex buffers and fills them through PutQuad. CanvasNode keeps a geometry
 * node and a texture per picture, plus a pair for the lines, and its child order is the painting
 * order. SpriteMaterial and SpriteShader bring the texture, matrix and opacity to the GPU.
 */
#include "platform/qt/SpriteCanvasItem.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGTexture>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "platform/qt/SoftwareSpriteNode.h"
#include "platform/qt/SpritePictures.h"

namespace platform {

namespace {

using ui::SpriteFrame;
using ui::SpritePicture;

// Must match VertexLayout byte for byte, because updatePaintNode writes raw vertex memory through
// this type: position at 0, texture coordinates at 8, colour at 16, 20 bytes in all.
struct Vertex {
    float x;
    float y;
    float u;
    float v;
    unsigned char r, g, b, a;  // premultiplied
};

// The attributes and the set are static because a QSGGeometry refers to its set instead of copying
// it, so both must outlive every node. The numbers 0, 1 and 2 are the input locations the vertex
// shader has to use.
const QSGGeometry::AttributeSet& VertexLayout() {
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 4, QSGGeometry::UnsignedByteType,
                                                        QSGGeometry::ColorAttribute),
    };
    static const QSGGeometry::AttributeSet layout = {3, sizeof(Vertex), attributes};
    return layout;
}

class SpriteMaterial;

class SpriteShader : public QSGMaterialShader {
public:
    SpriteShader() {
        setShaderFileName(VertexStage, QStringLiteral(":/sprites/shaders/sprite.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/sprites/shaders/sprite.frag.qsb"));
    }
    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override {
        QByteArray* buffer = state.uniformData();
        bool changed = false;
        if (state.isMatrixDirty()) {
            // A 4 by 4 float matrix fills bytes 0 to 63 and the opacity follows at 64; the
            // shader's uniform block must keep the same layout. Parts that are not dirty still
            // hold their earlier values.
            std::memcpy(buffer->data(), state.combinedMatrix().constData(), 64);
            changed = true;
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buffer->data() + 64, &opacity, 4);
            changed = true;
        }
        return changed;
    }
    void updateSampledImage(RenderState& state, int binding, QSGTexture** texture,
                            QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override;
};

// A picture's texture, tinted per corner.
class SpriteMaterial : public QSGMaterial {
public:
    explicit SpriteMaterial(QSGTexture* picture) : picture(picture) { setFlag(Blending); }
    // One type object for all instances lets them share a shader, and makes the cast in compare
    // valid, since the renderer compares only materials of equal type.
    QSGMaterialType* type() const override {
        static QSGMaterialType kind;
        return &kind;
    }
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override {
        return new SpriteShader;
    }
    // Zero tells the renderer that two nodes may be drawn with the same state; otherwise the
    // pointers merely give a consistent order.
    int compare(const QSGMaterial* other) const override {
        const auto* that = static_cast<const SpriteMaterial*>(other);
        return picture == that->picture ? 0 : (picture < that->picture ? -1 : 1);
    }
    QSGTexture* picture;
};

void SpriteShader::updateSampledImage(RenderState& state, int binding, QSGTexture** texture,
                                      QSGMaterial* newMaterial, QSGMaterial*) {
    if (binding != 1)
        return;
    QSGTexture* picture = static_cast<SpriteMaterial*>(newMaterial)->picture;
    // Queues any upload the texture still has pending, which must happen before a draw samples it.
    picture->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
    *texture = picture;
}

// The lines' node, then one node per picture, all owning their textures.
constexpr int kLineNode = ui::kSpritePictureCount;

class CanvasNode : public QSGNode {
public:
    CanvasNode(QQuickWindow& window) {
        // The bound is inclusive to reach the lines' slot. It uses the Panel picture, which is
        // solid white, so a line shows its plain vertex colour.
        for (int i = 0; i <= ui::kSpritePictureCount; ++i) {
            const auto picture =
                i == kLineNode ? SpritePicture::Panel : static_cast<SpritePicture>(i);
            textures_[i].reset(window.createTextureFromImage(SpritePictures::Draw(picture)));
            textures_[i]->setFiltering(QSGTexture::Linear);
            auto* node = new QSGGeometryNode;
            auto* geometry = new QSGGeometry(VertexLayout(), 0);
            geometry->setDrawingMode(QSGGeometry::DrawTriangles);
            node->setGeometry(geometry);
            node->setFlag(QSGNode::OwnsGeometry);
            node->setMaterial(new SpriteMaterial(textures_[i].get()));
            node->setFlag(QSGNode::OwnsMaterial);
            nodes_[i] = node;
        }
        // The panel under the lines, the lines under the other pictures.
        const int panel = static_cast<int>(SpritePicture::Panel);
        appendChildNode(nodes_[panel]);
        appendChildNode(nodes_[kLineNode]);
        // Sprites of different pictures overlap in enum order here, whatever their order in the
        // frame; within one picture the frame's order holds.
        for (int i = 0; i < ui::kSpritePictureCount; ++i) {
            if (i != panel)
                appendChildNode(nodes_[i]);
        }
    }
    QSGGeometryNode* Node(int i) { return nodes_[i]; }

private:
    std::array<std::unique_ptr<QSGTexture>, ui::kSpritePictureCount + 1> textures_;
    // Not owned here: as children they are deleted with this node by the scene graph.
    std::array<QSGGeometryNode*, ui::kSpritePictureCount + 1> nodes_{};
};

// Writes six vertices at `v`, which must have room for them. (ax, ay) and (bx, by) are the half
// axes from the centre to the middles of two adjacent sides, so a turned quad needs no further
// maths.
void PutQuad(Vertex* v, float cx, float cy, float ax, float ay, float bx, float by,
             const ui::Color& c) {
    // Premultiplies by alpha before rounding: a channel of 0.5 at alpha 0.5 gives 0.25 * 255 =
    // 63.75, stored as 64.
    const auto channel = [&c](float value) {
        return static_cast<unsigned char>(std::lround(std::clamp(value * c.a, 0.0f, 1.0f) * 255));
    };
    const unsigned char r = channel(c.r), g = channel(c.g), b = channel(c.b);
    const auto a = static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    // Corners: centre -a -b, +a -b, +a +b, -a +b.
    const Vertex corners[4] = {{cx - ax - bx, cy - ay - by, 0, 0, r, g, b, a},
                               {cx + ax - bx, cy + ay - by, 1, 0, r, g, b, a},
                               {cx + ax + bx, cy + ay + by, 1, 1, r, g, b, a},
                               {cx - ax + bx, cy - ay + by, 0, 1, r, g, b, a}};
    // Two triangles that share the diagonal from corner 0 to corner 2, as the geometry is drawn
    // without indices.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        v[i] = corners[order[i]];
}

}  // namespace

SpriteCanvasItem::SpriteCanvasItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag the scene graph would not call updatePaintNode.
    setFlag(ItemHasContents);
}

void SpriteCanvasItem::SetFrame(const ui::SpriteFrame& frame) {
    frame_.sprites.assign(frame.sprites.begin(), frame.sprites.end());
    frame_.lines.assign(frame.lines.begin(), frame.lines.end());
    pending_ = true;
    const bool moving = !frame.sprites.empty() || !frame.lines.empty();
    // Relies on pending_ being set above: present() then requests the repaint and leaves moving_
    // alone, so the change is signalled once, below.
    if (!moving)
        present();
    if (moving != moving_) {
        moving_ = moving;
        emit movingChanged();
    }
}

void SpriteCanvasItem::present() {
    // No frame since the last present: the background stands still until the next one.
    if (!pending_) {
        if (moving_) {
            moving_ = false;
            emit movingChanged();
        }
        return;
    }
    pending_ = false;
    update();
}

// Runs while the GUI thread is blocked for synchronisation, so frame_ can be read without a lock.
// `old` is null the first time; afterwards it is the node returned before.
QSGNode* SpriteCanvasItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    const QSizeF size(width(), height());
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        auto* painted = static_cast<SoftwareSpriteNode*>(old);
        if (painted == nullptr)
            painted = new SoftwareSpriteNode(*window(), size);
        painted->SetFrame(frame_, size);
        return painted;
    }
    auto* canvas = static_cast<CanvasNode*>(old);
    if (canvas == nullptr)
        canvas = new CanvasNode(*window());
    const float cx = static_cast<float>(width()) / 2;
    const float cy = static_cast<float>(height()) / 2;

    // The quads are counted first because each buffer is sized exactly before anything is written:
    // three sprites of one picture need 18 vertices.
    std::array<int, ui::kSpritePictureCount + 1> counts{};
    for (const auto& sprite : frame_.sprites)
        ++counts[static_cast<int>(sprite.picture)];
    counts[kLineNode] = static_cast<int>(frame_.lines.size());
    std::array<Vertex*, ui::kSpritePictureCount + 1> next{};
    for (int i = 0; i <= ui::kSpritePictureCount; ++i) {
        QSGGeometry* geometry = canvas->Node(i)->geometry();
        if (geometry->vertexCount() == 0 && counts[i] == 0)
            continue;  // empty before and after: nothing to upload
        if (geometry->vertexCount() != counts[i] * 6)
            geometry->allocate(counts[i] * 6);
        // Taken only after allocate, which may replace the memory. A node that just became empty
        // still gets here and is marked dirty, so its old quads vanish.
        next[i] = static_cast<Vertex*>(geometry->vertexData());
        canvas->Node(i)->markDirty(QSGNode::DirtyGeometry);
    }
    for (const auto& s : frame_.sprites) {
        // On screen y runs down, so the turn runs the other way.
        const float angle = -s.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cos = std::cos(angle), sin = std::sin(angle);
        const float hw = s.width / 2, hh = s.height / 2;
        // A reference, so that advancing it moves this picture's write position for the next
        // sprite too.
        Vertex*& v = next[static_cast<int>(s.picture)];
        PutQuad(v, cx + s.x, cy - s.y, hw * cos, hw * sin, -hh * sin, hh * cos, s.color);
        v += 6;
    }
    for (const auto& line : frame_.lines) {
        const float x1 = cx + line.x1, y1 = cy - line.y1, x2 = cx + line.x2, y2 = cy - line.y2;
        const float dx = x2 - x1, dy = y2 - y1;
        // The floor avoids a division by zero; a line without length has dx and dy of 0 and
        // collapses to an empty quad.
        const float length = std::max(std::hypot(dx, dy), 1e-3f);
        const float half = line.thickness / 2;
        Vertex*& v = next[kLineNode];
        // The second half axis is the line's direction turned by a right angle and scaled to half
        // the thickness. With dx 30, dy 40 and thickness 2, the length is 50 and the axes are (15,
        // 20) and (-0.8, 0.6).
        PutQuad(v, (x1 + x2) / 2, (y1 + y2) / 2, dx / 2, dy / 2, -dy / length * half,
                dx / length * half, line.color);
        v += 6;
    }
    return canvas;
}

}  // namespace platform
