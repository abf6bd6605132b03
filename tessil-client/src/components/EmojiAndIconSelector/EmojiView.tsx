// The emoji tab's view, loaded as its own chunk when the picker first shows it. Native glyphs
// only: nothing is downloaded, so it works offline.
import EmojiPicker, { EmojiStyle, Theme } from "emoji-picker-react";

export default function EmojiView({ onPick }: { onPick: (emoji: string) => void }) {
  return (
    <EmojiPicker
      emojiStyle={EmojiStyle.NATIVE}
      theme={Theme.DARK}
      width="100%"
      height={360}
      autoFocusSearch={false}
      lazyLoadEmojis={false}
      previewConfig={{ showPreview: false }}
      onEmojiClick={(data) => onPick(data.emoji)}
    />
  );
}
