/*
 * Plays the ending as a single sequence on the product: after the camera has been sent on,
 * picture, place and box change together in one call, then the product slides away and the kitchen
 * finishes, 3.3 s in all by default.
 */
#include "kitchens/steps/box_up.h"

#include "kitchens/frame/kitchen.h"

namespace kitchen {

using namespace eng;

void BoxUp::enter() {
    k.nextStation();
    app::Context& ctx = k.context();
    Sprite& product = *v_.product;
    product.run(sequence(delay(v_.wait), show(), call([this] {
                             Sprite& p = *v_.product;
                             p.setZ(v_.boxedZ);
                             for (Node* part : v_.boxParts) part->setScale(1);
                             p.setImage(v_.boxedImage);
                             p.setPosition(k.P(v_.boxedAt));
                         }),
                         together(scaleTo(v_.slide, v_.awayScale * k.U()), moveTo(v_.slide, k.P(v_.away)),
                                  call([&ctx] { ctx.play(kToolSound); })),
                         delay(v_.endAfter), call([this] { k.FinishKitchen(); })));
}

}  // namespace kitchen
