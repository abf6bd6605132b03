export function SectionHeading({ title, description }: { title: string; description?: string }) {
  return (
    <header className="mb-4">
      <h2 className="text-[2.25rem] font-semibold leading-tight">{title}</h2>
      {description && <p className="text-neutral-400">{description}</p>}
    </header>
  );
}
