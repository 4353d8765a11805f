// The outfit view: category buttons, the item buttons built for the open category, trying an
// item on, and the colour buttons. Nothing here is saved; the cart slots wait for a checkout.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "wardrobe/Charactercustomization.h"
#include "wardrobe/ShopHelpers.h"

using namespace shop;

namespace {

// Children of the item button template, in order.
constexpr int kCoinText = 0;
constexpr int kCashText = 1;
constexpr int kFrame = 2;

// Only the button whose name matches the selection gets the first colour; main_index_setter resets
// each of the others to the second.
const cc::Color kOpenCategory = cc::colors::red;
const cc::Color kOtherCategory = cc::colors::yellow;

}  // namespace

// The order matters: the old item buttons go first, then the pressed button's name is read,
// main_index_setter turns that name into Category_Index, and only then does button_instantiator
// fill the panel.
void Charactercustomization::Main_panel_buttons() {
  destroy_buttons();
  name = selectedName();
  main_index_setter();
  button_instantiator();
}

// Finds the open category by comparing button names with the name just read. When none matches,
// Category_Index keeps its previous value, so the category open before stays open.
void Charactercustomization::main_index_setter() {
  Characters* c = shown();
  if (!c) return;
  for (std::size_t i = 0; i < c->Category.size(); ++i) {
    const cc::Ref<cc::GameObject>& button = c->Category[i].MainButton;
    if (!button) continue;
    cc::Image* image = button->getComponent<cc::Image>();
    if (image) image->color = kOtherCategory;
    if (button->name() == name) {
      if (image) image->color = kOpenCategory;
      Category_Index = static_cast<std::int32_t>(i);
    }
  }
}

void Charactercustomization::button_instantiator() {
  Categories* category = openCategory();
  if (!category) return;
  moveCamera(category->CameraTransformPosition);
  if (category->MainButton) setText(PanelText, category->MainButton->name());
  if (!Instantiate_inner_btn) {
    cc::Log::line("Charactercustomization: no item button template; " + category->Name + " shows no items");
    return;
  }
  const bool firstColourable = !category->Item.empty() && category->Item.front().is_colorizeable;
  for (std::size_t a = 0; a < category->Item.size(); ++a) {
    Items& item = category->Item[a];
    cc::GameObject* button = engine().instantiate(*Instantiate_inner_btn, InnerButtonsPanel.get());
    // The name is the link from a press back to its item: the button of item 3 is called "3", and
    // index_setter looks for that text.
    button->setName(std::to_string(a));
    setChildText(button, kCoinText, std::to_string(item.Coin_price));
    setChildText(button, kCashText, std::to_string(item.Cash_price));
    if (auto* image = button->getComponent<cc::Image>()) image->sprite = item.sprites;
    if (auto* press = button->getComponent<cc::Button>())
      press->onClick.addPersistentListener(this, "CutomButtonClick");
    if (cc::GameObject* frame = childOf(button, kFrame)) frame->setActive(false);

    // The ownership key below is built from this name, so it has to be set before the lookup.
    item.Name = keys::itemName(category->Name, static_cast<int>(a));
    // A coin price of 0 opens an item without any ownership record. An item at 500 coins opens
    // only when its key for this character reads 1.
    if (item.Coin_price == 0 || cc::Prefs::getInt(keys::itemOwned(Character_Index, item.Name)) == 1) {
      setChildText(button, kCoinText, "Open");
      setChildText(button, kCashText, "Open");
      // Free from now on, for the rest of the visit: the cart takes these prices.
      item.Coin_price = 0;
      item.Cash_price = 0;
    }
    item.inner_button = button;

    // The first item speaks for the whole category: its panel is shown and remembered in
    // texture_btn_panel_temp, so that opening a category without colours later can still find that
    // panel and hide it.
    if (a == 0 && firstColourable) {
      show(item.Texture_buttons_panel, true);
      texture_btn_panel_temp = item.Texture_buttons_panel;
    } else if (texture_btn_panel_temp && !firstColourable) {
      show(texture_btn_panel_temp, false);
    }
  }
}

// button_instantiator registers this method by its name in a string, so the two spellings must
// change together. index_setter has to run before the item is looked up, because it is what sets
// Item_Index.
void Charactercustomization::CutomButtonClick() {
  inner_name = selectedName();
  index_setter();
  if (Click) Click->play();

  Categories* category = openCategory();
  if (!category || !isIndex(Item_Index, category->Item.size())) return;
  Items& item = category->Item[static_cast<std::size_t>(Item_Index)];
  if (item.Type == Items::Customize_Type::Object || item.Type == Items::Customize_Type::Texture)
    category->wear(Item_Index);
  else
    cc::Log::line("You missed something in inspector panel, please check it and try again");

  // Both lists are checked before either is written, so they stay in step for a category. The two
  // price lists carry their own size checks below.
  if (!isIndex(Category_Index, Selected_Item_Index.size()) || !isIndex(Category_Index, temp2.size())) return;
  const auto k = static_cast<std::size_t>(Category_Index);
  Selected_Item_Index[k] = Item_Index;
  temp2[k] = Item_Index;
  // An owned item adds nothing to the cart here: one listed at 500 coins had its price set to 0
  // when its button was built.
  if (k < Coin_price_array.size()) Coin_price_array[k] = item.Coin_price;
  if (k < Cash_price_array.size()) Cash_price_array[k] = item.Cash_price;
}

// Each button's frame is switched off before its own name is tested, so one pass leaves just the
// matching item framed. Without a match all frames are off and Item_Index is unchanged.
void Charactercustomization::index_setter() {
  Categories* category = openCategory();
  if (!category) return;
  for (std::size_t i = 0; i < category->Item.size(); ++i) {
    cc::GameObject* button = category->Item[i].inner_button.get();
    if (!button || button->isDestroyed()) continue;
    cc::GameObject* frame = childOf(button, kFrame);
    if (frame) frame->setActive(false);
    if (button->name() == inner_name) {
      Item_Index = static_cast<std::int32_t>(i);
      if (frame) frame->setActive(true);
    }
  }
}

// Colour buttons count from 1 while the colours count from 0, so button 1 asks for colour 0, the
// default.
void Charactercustomization::Texturize_Object_button(int val) {
  haircolor = val - 1;
  Categories* category = openCategory();
  if (!category || !isIndex(Item_Index, category->Item.size())) return;
  Items& item = category->Item[static_cast<std::size_t>(Item_Index)];
  if (!item.is_colorizeable || !item.colour(val - 1)) return;
  const auto k = static_cast<std::size_t>(Category_Index);
  // The list grows on demand: a first pick in category 3 makes it four long, with default entries
  // for categories 0 to 2.
  if (colourPicks.size() <= k) colourPicks.resize(k + 1);
  // The item is kept beside the colour, since the pick belongs to that item and not to whatever is
  // worn later in the category.
  colourPicks[k] = {Item_Index, val - 1};
}
