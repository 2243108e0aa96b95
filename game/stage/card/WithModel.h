#pragma once

#include "game/stage/card/ItemCardBase.h"

#include <memory>

namespace Orvane::PlayStage::ItemCard {

// A controller kind that reads its card model as the kind's own model class TModel: tModel is set from model
// before the base's Init (null when the model is of another class).
template <class TModel, class TBase = Base>
class WithModel : public TBase {
public:
    std::shared_ptr<TModel> tModel;

    void Init() override {
        tModel = std::dynamic_pointer_cast<TModel>(this->model);
        TBase::Init();
    }
};

}  // namespace Orvane::PlayStage::ItemCard
