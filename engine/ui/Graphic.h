#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

namespace engine {

class Canvas;
class RectTransform;
class Text;
class Texture;
class UiMeshBuilder;

// Something the UI draws over its rectangle: the base of Image, RawImage and Text.
// - Drawn and raycast only on an object with a RectTransform below an enabled canvas, while enabled and active.
// - Its final colour is color times the tint of a selectable's transition, with the alpha of the canvas groups
//   above it multiplied in.
// - A raycast target takes pointer events over its rectangle (see EventSystem); a colour with alpha 0 still does.
class Graphic : public UIBehaviour {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    // --- run-time tint, set by a selectable's colour transition (white when none) ---
    Color Tint() const { return tint_; }
    void Tint(Color tint) { tint_ = tint; }

    // --- place ---
    // Null when the object has a plain transform.
    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on this object or above it; none when there is none.
    Ref<Canvas> GetCanvas() const;

    // --- layout (LayoutUtility reads these) ---
    virtual Vector2 MinSize() const { return Vector2::zero; }
    virtual Vector2 PreferredSize() const { return Vector2::zero; }

    // --- drawing ---
    // Appends the triangles that cover rect (the graphic's rectangle in its local space). A text appends nothing:
    // the renderer lays out its runs (see UiDrawList).
    virtual void PopulateMesh(UiMeshBuilder& mesh, const engine::Rect& rect) const {}
    // The texture the triangles sample; null for plain colour.
    virtual const Texture* MainTexture() const { return nullptr; }
    // This graphic as a text (drawn from runs rather than triangles); null for the others.
    virtual const Text* AsText() const { return nullptr; }

    // --- change tracking of the layout pass ---
    // True when a field its sizes depend on differs from what KeepLayoutInputs saw: a canvas whose layout read
    // this graphic's sizes is laid out again then.
    virtual bool LayoutInputsChanged() const { return false; }
    virtual void KeepLayoutInputs() {}

protected:
    Graphic() : UIBehaviour(UiPart::Graphic) {}

private:
    Color tint_ = Color::white;

    BOOST_DESCRIBE_CLASS(Graphic, (UIBehaviour), (color, raycastTarget), (), ())
};

ENGINE_TYPE_NAME(Graphic, "Engine.Graphic")

}  // namespace engine
